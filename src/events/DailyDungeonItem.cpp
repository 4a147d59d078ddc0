/*
 * Runs one daily dungeon row, gold or gem by _dailyType. SetInfo turns the type into a game mode,
 * takes the ladder's length from the stage table and passes it with the player's stage to
 * SetLadder, which sets the texts and the button. A tap on start stores the auto flag, mode and
 * deck in shared managers and loads the battle scene. SetLadder and FlipAuto work only on what
 * they are given, because the event row calls them too.
 */
#include "events/DailyDungeonItem.h"

#include <string>

#include "battle/PickingManager.h"
#include "common_ui/GeneralTabUI.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "enums/ModeEnums.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"
#include "tables/StaticTable.h"

ENGINE_REGISTER_COMPONENT(DailyDungeonItem);

void DailyDungeonItem::Reflect(engine::TypeBuilder<DailyDungeonItem>& builder) {
    builder.Field("_dailyType", &DailyDungeonItem::_dailyType)
        .Field("_startBtnEnable", &DailyDungeonItem::_startBtnEnable)
        .Field("_startBtnDisable", &DailyDungeonItem::_startBtnDisable)
        .Child("_stageText", &DailyDungeonItem::_stageText, "StageNum/Text")
        .Child("_startBtn", &DailyDungeonItem::_startBtn, "StartBtn")
        .Child("_startBtnText", &DailyDungeonItem::_startBtnText, "StartBtn/Text")
        .Child("_autoBtn", &DailyDungeonItem::_autoBtn, "AutoBattle/AutoBtn")
        .Child("_autoLook", &DailyDungeonItem::_autoLook, "AutoBattle/AutoBtn");
}

void DailyDungeonItem::Awake() {
    engine::LinkChildren(*this);
}

void DailyDungeonItem::OnEnable() {
    if (_startBtn)
        BindWhileEnabled(_startBtn->onClick, [this] { CilckBattleStart(); });
    if (_autoBtn)
        BindWhileEnabled(_autoBtn->onClick, [this] { ClickAutoBtn(); });
}

void DailyDungeonItem::SetLadder(engine::Text* stageText, engine::Button* startBtn,
                                 engine::Text* startBtnText,
                                 const std::shared_ptr<engine::Sprite>& enable,
                                 const std::shared_ptr<engine::Sprite>& disable, int cnt,
                                 int length) {
    // The last stage is still playable: with length 10, cnt 10 shows stage 10 of 10, and cnt 11
    // shows the ladder as complete.
    const bool playable = cnt < length + 1;
    if (stageText)
        stageText->text = playable ? "STAGE  " + std::to_string(cnt) + " /" + std::to_string(length)
                                   : std::string("STAGE COMPLETE");
    if (startBtnText)
        startBtnText->text = LocalManager::GetStr(playable ? "20431" : "20500");
    // The texts are set before this return, so a row without a button still shows its stage.
    if (!startBtn)
        return;
    // The flag and the sprite change together, so the button's picture matches whether it can be
    // tapped.
    startBtn->interactable = playable;
    if (auto* image = startBtn->GetGameObject()->GetComponent<engine::Image>())
        image->sprite = playable ? enable : disable;
}

void DailyDungeonItem::FlipAuto(bool& isAuto, GeneralTabUI* look) {
    // Flipped before the look is tested, so the toggle works even where no look is linked.
    isAuto = !isAuto;
    if (!look)
        return;
    if (isAuto)
        look->TabEnable();
    else
        look->TabDisable();
}

void DailyDungeonItem::SetInfo(int cnt) {
    int mode = 0;
    switch (_dailyType) {
        case DailyType::Daily_Gold:
            mode = static_cast<int>(ZUG::eIngameModeType::DailyGold);
            break;
        case DailyType::Daily_Gem:
            mode = static_cast<int>(ZUG::eIngameModeType::DailyGem);
            break;
        // A type without a ladder leaves the row as it was.
        default:
            return;
    }
    int length = 0;
    // A ladder the table lacks has no stage to play.
    try {
        // Without the table the length stays 0, and a StaticTableError gives 0 as well. A cnt of 1
        // then shows the ladder as complete with the start off. Other exceptions pass through to
        // the caller.
        if (GameBalance::dailystagedata)
            length = GameBalance::dailystagedata->GetStageCount(mode);
    } catch (const StaticTableError&) {
        length = 0;
    }
    SetLadder(_stageText.Get(), _startBtn.Get(), _startBtnText.Get(), _startBtnEnable,
              _startBtnDisable, cnt, length);
}

void DailyDungeonItem::CilckBattleStart() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GameData::GetInstance()->isDailyAuto = _isAuto;
    // Only a starting value: the switch either replaces it or returns, so it does not reach
    // ModeManager.
    ZUG::eIngameModeType mode = ZUG::eIngameModeType::Non;
    switch (_dailyType) {
        case DailyType::Daily_Gold:
            mode = ZUG::eIngameModeType::DailyGold;
            break;
        case DailyType::Daily_Gem:
            mode = ZUG::eIngameModeType::DailyGem;
            break;
        // Returns before the mode, the deck or the scene is touched, so no battle starts.
        default:
            return;
    }
    // Mode and deck are set before LoadScene, so both are in place when the new scene starts.
    ModeManager::GetInstance()->ModeType = mode;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Normal);
    engine::SceneManager::LoadScene("StageScene");
}

void DailyDungeonItem::ClickAutoBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    FlipAuto(_isAuto, _autoLook.Get());
}
