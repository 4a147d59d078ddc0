#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "enums/BattleEnums.h"

class IngamePopup;
class BattleInfoPopup;

/// The end of an arena attack or a hero battle: victory, defeat or draw, the pet and event
/// bonus points, the arena gold and the player's score counting from its value before the
/// battle to the one after it. OK returns to the lobby; the battle core has sent every report.
/// The arena offers no rewarded video.
class ArenaResultPopup : public engine::Component {
    ENGINE_COMPONENT(ArenaResultPopup)
public:
    static void Reflect(engine::TypeBuilder<ArenaResultPopup>& builder);

    static constexpr const char* kOkKey = "20001";

    engine::Ref<engine::GameObject> VictoryParent;
    engine::Ref<engine::GameObject> DefeatedParent;
    engine::Ref<engine::GameObject> DrawParent;
    engine::Ref<engine::GameObject> PetBonusParent;
    engine::Ref<engine::GameObject> PetBouneImage;
    engine::Ref<engine::GameObject> EventBonusImage;
    engine::Ref<engine::Button> OKBtn;
    /// The arena score, counted.
    engine::Ref<engine::Text> PointMain;
    /// The score change of this battle.
    engine::Ref<engine::Text> PointSub;
    engine::Ref<engine::Text> PetBonusCountText;
    engine::Ref<engine::Text> EventBonusCountText;
    engine::Ref<engine::Text> OKBtnText;
    /// The statistics button.
    engine::Ref<engine::Button> BattleInfoBtn;
    engine::Ref<IngamePopup> ingamePopup;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<BattleInfoPopup> battleInfoPopup;
    engine::Ref<engine::GameObject> ArenaKillReward;
    engine::Ref<engine::Text> GoldRewardCount;

    /// Fills the popup for the result; the score counts once the popup has grown in.
    void InitArenaResult(ZUG::eBattleResult _Result);
    /// Time scale 1 and the lobby; nothing is reported.
    void OnCliekOKBtn();
    /// Opens the battle statistics sheet (made on first use).
    void OnCLicArenakBattleInfo();
    /// Writes the score before the battle and the change.
    void SetScoreCount();
    /// Counts the score from its old value to the new one in one second of game time.
    void ScoreCountAni();
    /// Moves `current` toward `target` by (target - start) x frame time each frame.
    engine::Routine AddCount(float target, float current);
    /// A count-down of the same pace; nothing starts it.
    engine::Routine RemoveCount(float target, float current);
    /// The score label, rounded, with thousands separators.
    void ShowPoints(float points);

    /// The score before the battle, the change of this battle and whether the mode's result
    /// record is there to count from.
    struct Score {
        int before = 0;
        int change = 0;
        bool counted = false;
    };
    static Score CurrentScore();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
