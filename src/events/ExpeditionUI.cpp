/*
 * Shows three expedition slots from one stored server reply and closes the start and result popups
 * along with itself. ExpeditionDataLoad requests the data, CallbackExpeditionInfo stores it in
 * _expeditionData, and SetUI deals the rows out to the slots through SetExpeditionItem.
 * SetUserPurchase takes a shorter way: it replaces only the purchase part and redraws from what is
 * stored. OnEnable itself asks only for the server time, so the slot data needs a separate call to
 * ExpeditionDataLoad.
 */
#include "events/ExpeditionUI.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "events/ExpeditionItem.h"
#include "events/ExpeditionResultPopup.h"
#include "events/ExpeditionStartPopup.h"
#include "platform/DateTime.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/GameData.h"
#include "state/UserRequests.h"

ENGINE_REGISTER_COMPONENT(ExpeditionUI);

void ExpeditionUI::Reflect(engine::TypeBuilder<ExpeditionUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_backBtn", &ExpeditionUI::_backBtn, "BackBtn")
        .Child("_expedition1", &ExpeditionUI::_expedition1, "ExpeditionList/Expedition_1")
        .Child("_expedition2", &ExpeditionUI::_expedition2, "ExpeditionList/Expedition_2")
        .Child("_expedition3", &ExpeditionUI::_expedition3, "ExpeditionList/Expedition_3")
        .Field("_startPopup", &ExpeditionUI::_startPopup)
        .Field("_resultPopup", &ExpeditionUI::_resultPopup);
}

void ExpeditionUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
    // The countdowns read the server clock; a later answer corrects them from their next step.
    GameData::GetInstance()->Send(UserRequests::GetCurrentTimeFromServer{},
                                  [](const WebRequestPtr& www) {
                                      // The lambda captures nothing of the screen, so a late reply
                                      // still sets the clock after the screen has closed. A failed
                                      // reply or unreadable text leaves the clock as it was.
                                      if (!www || !www->Succeeded())
                                          return;
                                      std::string text = www->Text();
                                      // The time may arrive as a quoted string, and the quotes
                                      // have to go before parsing.
                                      std::erase(text, '"');
                                      if (const auto time = platform::DateTime::Parse(text))
                                          GameData::GetInstance()->SetServerTime(*time);
                                  });
}

void ExpeditionUI::OnDisable() {
    // A popup left open goes with the screen, so the next visit starts without it.
    if (_startPopup)
        _startPopup->GetGameObject()->SetActive(false);
    if (_resultPopup)
        _resultPopup->GetGameObject()->SetActive(false);
    LobbyWindow::OnDisable();
}

// Reports back through answered either way: after the reply has been handled, even if the screen
// is gone by then, or before returning when nothing was sent. The start popup's lock waits on
// this, so a new exit path must call it too.
void ExpeditionUI::ExpeditionDataLoad(std::function<void()> answered) {
    engine::Ref<ExpeditionUI> self(this);
    const bool sent =
        GameData::GetInstance()->Send(AdventureRequests::RequestGetExpeditionInfo{},
                                      [self, answered](const WebRequestPtr& www, bool ok) {
                                          if (self)
                                              self->CallbackExpeditionInfo(www, ok);
                                          if (answered)
                                              answered();
                                      });
    if (!sent && answered)
        answered();
}

void ExpeditionUI::CallbackExpeditionInfo(const WebRequestPtr& reply, bool isSuccess) {
    // Runs before the reply is judged, so it happens for a failed load as well.
    Open(false);
    std::optional<ExpeditionInfoData> data =
        isSuccess && reply ? AdventureRequests::ReadExpeditionInfo(reply->Text()) : std::nullopt;
    // The slots keep what they showed, and the player learns that the load failed.
    if (!data) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
        return;
    }
    _expeditionData = std::move(*data);
    SetUI();
}

void ExpeditionUI::SetUI() {
    // This refers to the member itself, so slots filled after an unlock answer read the new
    // purchase values.
    const ExpeditionUserPurchase& purchase = _expeditionData.userPurchase;
    // Copies: a slot's fill may replace _expeditionData (an unlock answer) while it runs.
    const std::vector<ExpeditionInfo> rows = _expeditionData.info;
    for (const ExpeditionInfo& info : rows) {
        // idx picks the slot and its purchase value together; a row with an index outside 1 to 3
        // is not shown.
        switch (info.idx) {
            case 1:
                SetExpeditionItem(_expedition1.Get(), info, purchase.expedition_idx_1);
                break;
            case 2:
                SetExpeditionItem(_expedition2.Get(), info, purchase.expedition_idx_2);
                break;
            case 3:
                SetExpeditionItem(_expedition3.Get(), info, purchase.expedition_idx_3);
                break;
            default:
                break;
        }
    }
}

void ExpeditionUI::SetExpeditionItem(ExpeditionItem* ex, const ExpeditionInfo& info,
                                     int userPurchase) {
    if (!ex)
        return;
    ex->SetUI(info);
    for (const ExpeditionRewardInfo& row : _expeditionData.rewardInfo) {
        // Several reward rows can share a reward_idx; reward_num tells the slot which reward each
        // one is.
        if (row.reward_idx == info.reward_idx)
            ex->SetReward(row, row.reward_num);
    }
    ex->SetButton(userPurchase != 0);
    // The first user row for this expedition wins; without one SetUserInfo is not called.
    for (const ExpeditionUserInfo& row : _expeditionData.userInfo) {
        if (row.expedition_idx == info.idx) {
            ex->SetUserInfo(row);
            break;
        }
    }
    ex->_expeditionUI = this;
}

void ExpeditionUI::SetUserPurchase(const ExpeditionUserPurchase& pur) {
    _expeditionData.userPurchase = pur;
    SetUI();
}

void ExpeditionUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ExpeditionCompleteCheck();
    // Deactivating also runs OnDisable, which closes a popup still open.
    GetGameObject()->SetActive(false);
}

void ExpeditionUI::OnBackKey() {
    ClickBackBtn();
}
