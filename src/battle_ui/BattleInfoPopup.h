#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The battle statistics sheet that every result popup opens from its statistics button: the
/// player's power rating at the start and one row per friendly character that dealt damage,
/// by damage, highest first. It slides in from its away position and slides away again; it is
/// never destroyed, and its rows are built once.
class BattleInfoPopup : public engine::Component {
    ENGINE_COMPONENT(BattleInfoPopup)
public:
    static void Reflect(engine::TypeBuilder<BattleInfoPopup>& builder);

    static constexpr const char* kPath = "prefab/Ingame/IngameBattleInfoPopup";
    static constexpr const char* kRowPath = "prefab/Ingame/BattleInfoListUnit";
    static constexpr const char* kTitleKey = "20529";
    static constexpr const char* kRatingKey = "20170";
    static constexpr const char* kOkKey = "20001";
    static constexpr float kSlideSeconds = 1.5f;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> BattleRatingText;
    engine::Ref<engine::Text> BattleRatingCount;
    engine::Ref<engine::Text> KillText;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> OkBtnText;
    engine::Ref<engine::Button> OkBtn;
    /// The result popup that opened the sheet.
    engine::Ref<engine::GameObject> BattleResultpopup;
    /// True while the sheet is in (slid to the centre).
    bool AniComplete = false;
    engine::Ref<engine::GameObject> ListPatent;
    engine::Ref<engine::GameObject> canvas;
    /// The anchored position of the sheet when it is away.
    glm::vec2 ClosePos{0.0f};

    /// Builds the sheet from the battle's statistics (then cleared: they are shown once) and
    /// slides it in. Runs once, when the sheet is made.
    void InitPopup();
    /// Slides the sheet to the centre unless it is in.
    void OpenBattleInfo();
    /// Slides the sheet away when it is in.
    void OnClickOKBtn();

    /// The statistics button of a result popup: the first press makes the sheet under `parent`
    /// (kept in `sheet`) and slides it in from its away position, twice its laid-out height
    /// below the centre mirrored; later presses slide it in again. `opener` is recorded.
    static void OpenFrom(engine::Ref<BattleInfoPopup>& sheet, engine::GameObject* parent,
                         engine::GameObject* opener);

protected:
    void Awake() override;

private:
    void SlideTo(glm::vec2 to);
};
