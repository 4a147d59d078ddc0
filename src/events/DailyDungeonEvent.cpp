/*
 * Drives the event dungeon row: fills it, counts down to the event's end and starts the battle.
 * SetUI stores the end and starts the countdown, which rewrites the time every second and lets
 * CloseAtEnd switch the start off. The countdown and the start tap share one test of the end,
 * Ended, which goes by server time. A start leaves its settings in GameData, ModeManager and
 * PickingManager before it loads the scene.
 */
#include "events/DailyDungeonEvent.h"

#include <algorithm>
#include <string>

#include "battle/PickingManager.h"
#include "common_ui/GeneralTabUI.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "enums/ModeEnums.h"
#include "events/DailyDungeonItem.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/DailyInfo.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"

ENGINE_REGISTER_COMPONENT(DailyDungeonEvent);

void DailyDungeonEvent::Reflect(engine::TypeBuilder<DailyDungeonEvent>& builder) {
    // _autoBtn and _autoLook share one path: they are two components of the same object.
    builder.Field("_startBtnEnable", &DailyDungeonEvent::_startBtnEnable)
        .Field("_startBtnDisable", &DailyDungeonEvent::_startBtnDisable)
        .Child("_nameText", &DailyDungeonEvent::_nameText, "Title/Text")
        .Child("_timeText", &DailyDungeonEvent::_timeText, "TimeLabel/Text")
        .Child("_stageText", &DailyDungeonEvent::_stageText, "Dungeon/StageNum/Text")
        .Child("_startBtn", &DailyDungeonEvent::_startBtn, "Dungeon/StartBtn")
        .Child("_startBtnText", &DailyDungeonEvent::_startBtnText, "Dungeon/StartBtn/Text")
        .Child("_autoBtn", &DailyDungeonEvent::_autoBtn, "Dungeon/AutoBattle/AutoBtn")
        .Child("_autoLook", &DailyDungeonEvent::_autoLook, "Dungeon/AutoBattle/AutoBtn");
}

void DailyDungeonEvent::Awake() {
    engine::LinkChildren(*this);
}

void DailyDungeonEvent::OnEnable() {
    if (_startBtn)
        BindWhileEnabled(_startBtn->onClick, [this] { CilckBattleStart(); });
    if (_autoBtn)
        BindWhileEnabled(_autoBtn->onClick, [this] { ClickAutoBtn(); });
}

void DailyDungeonEvent::SetUI(const DailyInfo& info) {
    if (_nameText)
        _nameText->text = LocalManager::GetStr(std::to_string(info.event_str_code));
    // An end that does not read counts as passed: an event without a known end is not offered.
    _endTime = platform::DateTime::Parse(info.event_end_date).value_or(platform::DateTime());
    // SetLadder looks at the stage only and can switch the start on even after the end. The
    // countdown is therefore started after it, and its first pass closes the button again.
    DailyDungeonItem::SetLadder(_stageText.Get(), _startBtn.Get(), _startBtnText.Get(),
                                _startBtnEnable, _startBtnDisable, info.event_battle,
                                info.event_max_stage);
    // Stopped first, so that a second fill does not leave two countdowns running.
    StopCoroutine("LeftTImeCalRoutine");
    StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());
}

// Exactly zero time left already counts as ended.
bool DailyDungeonEvent::Ended() const {
    return (_endTime - GameData::GetInstance()->ServerTime()).TotalSeconds() <= 0;
}

void DailyDungeonEvent::CloseAtEnd() {
    if (!_startBtn || !Ended())
        return;
    // This only switches the start off; a later SetUI is what can switch it on again.
    _startBtn->interactable = false;
    if (auto* image = _startBtn->GetGameObject()->GetComponent<engine::Image>())
        image->sprite = _startBtnDisable;
}

engine::Routine DailyDungeonEvent::LeftTImeCalRoutine() {
    while (true) {
        // With 26 hours and 5 minutes left the text reads 01d 02h 05m. Seconds are dropped, so the
        // last minute already shows zeros while the start is still open. After the end the parts
        // turn negative and are held at 0.
        const platform::TimeSpan left = _endTime - GameData::GetInstance()->ServerTime();
        if (_timeText)
            _timeText->text =
                platform::Format("{0:D2}d {1:D2}h {2:D2}m", std::max(0, left.Days()),
                                 std::max(0, left.Hours()), std::max(0, left.Minutes()));
        CloseAtEnd();
        co_await engine::WaitForSeconds(1.0);
    }
}

void DailyDungeonEvent::CilckBattleStart() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // The countdown closes the start within a second of the end; a tap in that second finds it
    // closed too.
    if (Ended()) {
        CloseAtEnd();
        return;
    }
    // The toggle reaches GameData only here, at the start; flipping it alone changes just this
    // row.
    GameData::GetInstance()->isDailyAuto = _isAuto;
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::Event;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Normal);
    engine::SceneManager::LoadScene("StageScene");
}

void DailyDungeonEvent::ClickAutoBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // FlipAuto takes _isAuto by reference, so this call changes the member as well as the look.
    DailyDungeonItem::FlipAuto(_isAuto, _autoLook.Get());
}
