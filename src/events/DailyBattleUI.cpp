/*
 * Runs the daily dungeon window: asks the server for the progress and hands it to the rows.
 * SetDailyBattle sends the request and SetDailyCount takes the reply, reading the values from
 * GameData::_dailyInfo and not from the reply object. Enabling the window hides the event row
 * again, so it stays hidden until a following reply shows it.
 */
#include "events/DailyBattleUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "events/DailyDungeonEvent.h"
#include "events/DailyDungeonItem.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(DailyBattleUI);

void DailyBattleUI::Reflect(engine::TypeBuilder<DailyBattleUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_backBtn", &DailyBattleUI::_backBtn, "BackBtn")
        .Field("_dailyGold", &DailyBattleUI::_dailyGold)
        .Field("_dailyGem", &DailyBattleUI::_dailyGem)
        .Field("_dailyEvent", &DailyBattleUI::_dailyEvent);
}

void DailyBattleUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
    // Hidden until the reply says whether an event dungeon runs (which also stops its countdown).
    if (_dailyEvent)
        _dailyEvent->GetGameObject()->SetActive(false);
}

void DailyBattleUI::SetDailyBattle(bool isEvent) {
    _isEvent = isEvent;
    // The Ref is tested in the callback, so a reply that comes after the screen is gone does
    // nothing.
    engine::Ref<DailyBattleUI> self(this);
    GameData::GetInstance()->Send(AdventureRequests::RequestGetDailyBattleInfo{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->SetDailyCount(www, ok);
                                  });
}

void DailyBattleUI::SetDailyCount(const WebRequestPtr&, bool isSuccess) {
    // The request stores the progress only from a reply that read; otherwise the rows keep what
    // they showed and the player learns that the request failed.
    const auto& info = GameData::GetInstance()->_dailyInfo;
    if (!isSuccess || !info) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
        return;
    }
    if (_dailyGold)
        _dailyGold->SetInfo(info->gold_battle);
    if (_dailyGem)
        _dailyGem->SetInfo(info->gem_battle);
    if (!_dailyEvent)
        return;
    // The stage count alone decides: 0 keeps the event row hidden, 10 shows it. _isEvent has no
    // part in this.
    const bool event = info->event_max_stage > 0;
    // Switched on before the fill, because SetUI starts a countdown that runs only while the row
    // is shown.
    _dailyEvent->GetGameObject()->SetActive(event);
    if (event)
        _dailyEvent->SetUI(*info);
}

void DailyBattleUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}

// The back key closes the window the same way as the button, sound included.
void DailyBattleUI::OnBackKey() {
    ClickBackBtn();
}
