/*
 * Adds the hall of fame and the defence formation to the shared ladder screen. The overridden
 * hooks drive it: enabling binds the two buttons, and a ranking reply decides whether the hall of
 * fame button can be used. Tapping the defence button leaves for the battle scene.
 */
#include "arena/ArenaUI.h"

#include "arena/ArenaSeasonRules.h"
#include "arena/HallofFameUI.h"
#include "battle/PickingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/ModeManager.h"

ENGINE_REGISTER_COMPONENT(ArenaUI);

void ArenaUI::Reflect(engine::TypeBuilder<ArenaUI>& builder) {
    ReflectLadder(builder);
    builder.Child("_hofBtn", &ArenaUI::_hofBtn, "HallofFameBtn")
        .Child("_defenceFormationBtn", &ArenaUI::_defenceFormationBtn, "DefenceFormation")
        .Field("_hallofFameUI", &ArenaUI::_hallofFameUI);
}

void ArenaUI::OnEnable() {
    ArenaLadderScreen::OnEnable();
    if (_hofBtn)
        BindWhileEnabled(_hofBtn->onClick, [this] { ClickHallofFameBtn(); });
    if (_defenceFormationBtn)
        BindWhileEnabled(_defenceFormationBtn->onClick, [this] { ClickDefenceFromationBtn(); });
}

void ArenaUI::AfterRankReply() {
    // SeasonRunning is tested first, so the season is read from the ranking data only when it
    // holds. The window is checked against the server's time at this reply; ClickHallofFameBtn
    // does not check it again.
    const bool open =
        SeasonRunning() && !ArenaSeasonRules::InSettlementWindow(
                               _arenaRankData->season, GameData::GetInstance()->ServerTime());
    if (_hofBtn) {
        _hofBtn->interactable = open;
        if (auto* image = _hofBtn->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>(
                open ? "Sprites/Common/Post_BlueButton" : "Sprites/Common/DisableButton");
    }
    if (open)
        ArenaSeasonRules::SeasonPopup(_hallofFameUI.Get());
}

bool ArenaUI::WindowOpen() const {
    // An open hall of fame counts as a window too, but not while one of its parents is hidden.
    return ArenaLadderScreen::WindowOpen() ||
           (_hallofFameUI && _hallofFameUI->GetGameObject()->ActiveInHierarchy());
}

void ArenaUI::ClickHallofFameBtn() {
    if (_hallofFameUI)
        _hallofFameUI->OpenHoF();
}

void ArenaUI::ClickDefenceFromationBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // Mode and deck are set before the load, so StageScene starts with the defence values in
    // place.
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::ArenaDef;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::ArenaDef);
    engine::SceneManager::LoadScene("StageScene");
}
