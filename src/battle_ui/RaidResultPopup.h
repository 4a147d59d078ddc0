#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BattleInfoPopup;

/// The end of a boss-raid battle: victory or defeat, the damage dealt to the boss, the reward
/// item the server granted, OK (the lobby), retry after a defeat while tickets remain and the
/// battle statistics. Its widgets are found by path under its own object when it wakes.
class RaidResultPopup : public engine::Component {
    ENGINE_COMPONENT(RaidResultPopup)
public:
    static void Reflect(engine::TypeBuilder<RaidResultPopup>& builder);

    static constexpr const char* kOkKey = "20001";
    static constexpr const char* kRetryKey = "20578";

    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> VictoryParent;
    engine::Ref<engine::GameObject> DefeatedParent;
    engine::Ref<engine::GameObject> RewarParent;
    engine::Ref<engine::Button> OKBtn;
    engine::Ref<engine::Button> RetryBtn;
    engine::Ref<engine::Button> BattleInfoBtn;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardCountText;
    engine::Ref<engine::Text> DamageCount;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> BattleInfoText;
    engine::Ref<engine::Text> OKBtnText;
    engine::Ref<engine::Text> RetryBtnText;
    engine::Ref<BattleInfoPopup> battleInfoPopup;

    /// Fills the popup: the result, the damage, and the reward item (none for item 0).
    void InitBossRaidPopup(int rewarditem, int itemcount, int ticketcount);
    /// Time scale 1 and the lobby.
    void OnClickOKBtn();
    /// Resets the battle and plays the raid again.
    void OnClickRetry();
    /// Opens the battle statistics sheet (made on first use).
    void OnCLickBattleInfo();

protected:
    void Awake() override;
    void Start() override;
};
