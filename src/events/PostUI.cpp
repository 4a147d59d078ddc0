/*
 * Runs the mailbox panel: it reads the mail list from the server, keeps one PostItem row per mail
 * and receives all mails in one go. RequestStart leads through MailListCallback to SetPostList,
 * which builds the rows from nothing, while RequestRecieveOne leads to ReceiveOnePost, which
 * reuses them. Both take the mails from GameData's mailList, and the rows stand in the same order.
 * Receiving all queues one action per mail in GameData; receivingAll_ marks that run, and
 * _clickedBtn blocks the button until the list has been read again.
 */
#include "events/PostUI.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "events/PostItem.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/MailRequests.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(PostUI);

void PostUI::Reflect(engine::TypeBuilder<PostUI>& builder) {
    builder.Base<LobbyWindow>()
        .Field("_postItemBase", &PostUI::_postItemBase)
        .Field("_postContentTrans", &PostUI::_postContentTrans)
        .Field("_backBtn", &PostUI::_backBtn)
        .Field("_receiveAllBtn", &PostUI::_receiveAllBtn)
        .Field("_mailCountText", &PostUI::_mailCountText)
        .Field("_receiveUIObj", &PostUI::_receiveUIObj)
        .Field("_receiveRewardImg", &PostUI::_receiveRewardImg)
        .Field("_receiveNameTxt", &PostUI::_receiveNameTxt)
        .Field("_receiveCountTxt", &PostUI::_receiveCountTxt)
        .Field("_receiveCheckBtn", &PostUI::_receiveCheckBtn);
}

void PostUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Paired with ResumeShipAnim in OnDisable.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->PauseShipAnim();
    RequestStart();
    const std::pair<engine::Button*, void (PostUI::*)()> buttons[] = {
        {_backBtn.Get(), &PostUI::ClickExitBtn},
        {_receiveAllBtn.Get(), &PostUI::ClickReceiveAllBtn},
        {_receiveCheckBtn.Get(), &PostUI::ClickReceiveCheckBtn},
    };
    // Each lambda copies its handler, since the table ends with this call.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

void PostUI::OnDisable() {
    LobbyWindow::OnDisable();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResumeShipAnim();
}

// --- The list -------------------------------------------------------------------------------

void PostUI::RequestStart() {
    // Used when the panel is shown and when a receive-all ends or stops. The panel is tested in
    // the reply because it may be gone by then.
    engine::Ref<PostUI> self(this);
    const bool sent = GameData::GetInstance()->Send(MailRequests::GetMailListFromServer{},
                                                    [self](const WebRequestPtr& request, bool ok) {
                                                        if (self)
                                                            self->MailListCallback(request, ok);
                                                    });
    // No answer will come, so the receive-all lock is released here instead of in
    // MailListCallback, and the panel closes rather than show an old list.
    if (!sent) {
        _clickedBtn = false;
        GetGameObject()->SetActive(false);
    }
}

void PostUI::MailListCallback(const WebRequestPtr& request, bool ok) {
    // The list read after a receive-all ends it, whatever the answer.
    _clickedBtn = false;
    // Both the request and its ok flag must be good. Otherwise the rows stay as they were, and the
    // notice appears only while the panel is still shown.
    if (request && request->Succeeded() && ok) {
        SetPostList();
        return;
    }
    LobbyHub* hub = LobbyHub::Find();
    if (hub && IsShown())
        hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
}

// Counts the stored list, not the rows; with no list it shows 0.
void PostUI::ShowMailCount() {
    const auto& list = GameData::GetInstance()->mailList;
    if (_mailCountText)
        _mailCountText->text = std::to_string(list ? list->mailList.size() : 0);
}

// Appends a row at the end, so adding mails in list order keeps the row index equal to the mail
// index, on which ReceiveOnePost relies. If any step fails, no row is recorded.
void PostUI::AddRow(const MailUnit& mail) {
    if (!_postItemBase)
        return;
    engine::GameObject* made =
        engine::Object::Instantiate(_postItemBase->GetGameObject(), _postContentTrans.Get());
    if (!made)
        return;
    // The row's Awake has to come before SetUI, which puts back the picture Awake stored; activate
    // the copy before binding it.
    made->SetActive(true);
    made->GetTransform()->SetLocalScale({1, 1, 1});
    auto* row = made->GetComponent<PostItem>();
    if (!row)
        return;
    engine::Ref<PostUI> self(this);
    row->SetUI(mail, [self](const CharacterData* character) {
        if (self)
            self->RecievePopupOpen(character);
    });
    _postItemList.emplace_back(row);
}

void PostUI::SetPostList() {
    // A list read again (the panel shown again, a receive-all ended) starts from no rows.
    ResetPosts();
    ShowMailCount();
    const auto& list = GameData::GetInstance()->mailList;
    if (!list)
        return;
    for (const MailUnit& mail : list->mailList)
        AddRow(mail);
}

// Sends the same request as RequestStart, but the answer updates the existing rows instead of
// rebuilding them, and the receive-all lock is not touched.
void PostUI::RequestRecieveOne() {
    engine::Ref<PostUI> self(this);
    const bool sent = GameData::GetInstance()->Send(
        MailRequests::GetMailListFromServer{}, [self](const WebRequestPtr& request, bool ok) {
            if (self)
                self->MailListCallbackReceiveOne(request, ok);
        });
    if (!sent)
        GetGameObject()->SetActive(false);
}

// On success, binding the rows again also releases their press locks. On failure nothing is bound,
// so the locks are cleared by hand.
void PostUI::MailListCallbackReceiveOne(const WebRequestPtr& request, bool ok) {
    if (request && request->Succeeded() && ok) {
        ReceiveOnePost();
        return;
    }
    // The rows keep their mails and take presses again.
    for (const engine::Ref<PostItem>& row : _postItemList) {
        if (row)
            row->_clickedBtn = false;
    }
    LobbyHub* hub = LobbyHub::Find();
    if (hub && IsShown())
        hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
}

// Fits the rows to the new list by dropping one and binding the others again by position. With
// rows for A, B and C and B received, the list is A, C: the first row is destroyed, the former B
// row now shows A and the last shows C. Which row goes makes no difference, since the remaining
// ones are all given their mail anew.
void PostUI::ReceiveOnePost() {
    ShowMailCount();
    const auto& list = GameData::GetInstance()->mailList;
    if (!list || list->mailList.empty()) {
        ResetPosts();
        return;
    }
    if (!_postItemList.empty()) {
        if (_postItemList.front())
            engine::Object::Destroy(_postItemList.front()->GetGameObject());
        _postItemList.erase(_postItemList.begin());
    }
    const auto& mails = list->mailList;
    engine::Ref<PostUI> self(this);
    for (std::size_t i = 0; i < mails.size(); ++i) {
        // A mail past the last row gets a new one. If D arrived in the meantime, the list A, C, D
        // meets two rows, and D is appended at index 2.
        if (i < _postItemList.size() && _postItemList[i]) {
            _postItemList[i]->SetUI(mails[i], [self](const CharacterData* character) {
                if (self)
                    self->RecievePopupOpen(character);
            });
        } else if (i >= _postItemList.size()) {
            AddRow(mails[i]);
        }
    }
    // Rows past a shorter list have no mail left to show.
    while (_postItemList.size() > mails.size()) {
        if (_postItemList.back())
            engine::Object::Destroy(_postItemList.back()->GetGameObject());
        _postItemList.pop_back();
    }
}

// Emptying the vector along with the objects lets the next list start at index 0. It may be called
// when there are no rows.
void PostUI::ResetPosts() {
    for (const engine::Ref<PostItem>& row : _postItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    _postItemList.clear();
}

// --- Receiving all --------------------------------------------------------------------------

void PostUI::ClickReceiveAllBtn() {
    // The lock stays on through the whole run and the list read that follows it. With no mails
    // there is no run, so it is released straight away.
    if (_clickedBtn)
        return;
    _clickedBtn = true;
    GameData* data = GameData::GetInstance();
    if (!data->mailList || data->mailList->mailList.empty()) {
        _clickedBtn = false;
        return;
    }
    // The overlay goes up before the first receipt starts, so a first receipt that cannot start
    // takes it down again.
    if (LobbyHooks* hub = LobbyHooks::Find())
        hub->SetLoadingScreen(true);
    // Set before any action is queued, because ReceiveAllStep and ReceiveAllStopped ignore calls
    // while it is false. Resetting mailRecieveAction drops whatever an earlier run left behind.
    receivingAll_ = true;
    data->mailRecieveAction.reset();
    // The ids are copied out first, so the loop that queues the actions does not walk mailList
    // itself.
    std::vector<int> mails;
    for (const MailUnit& mail : data->mailList->mailList)
        mails.push_back(mail.idx);
    engine::Ref<PostUI> self(this);
    for (std::size_t i = 0; i < mails.size(); ++i) {
        const int idx = mails[i];
        // The action keeps its own copy of the id and can run after this method has returned. It
        // passes no character callback, so a character received this way opens no panel from here.
        auto act = [self, idx] {
            const bool started = GameData::GetInstance()->ReceiveMail(
                idx, nullptr, [self](const WebRequestPtr&, MailActionResultType result) {
                    if (self)
                        self->ReceiveAllStep(result);
                });
            if (!started && self)
                self->ReceiveAllStopped();
        };
        // The second argument marks the last action: with three mails it is true at i = 2, where i
        // + 1 equals 3.
        data->AllRecieveAdd(act, i + 1 == mails.size());
    }
}

// Called as each receipt ends. A failure stops the run, and an answer that arrives after the run
// is over is ignored.
void PostUI::ReceiveAllStep(MailActionResultType result) {
    if (!receivingAll_)
        return;
    if (result == MailActionResultType::SendFail || result == MailActionResultType::RecieveFail) {
        ReceiveAllStopped();
        return;
    }
    // While an action is still set, more receipts are to come; the run is complete only when it is
    // empty.
    if (GameData::GetInstance()->mailRecieveAction)
        return;
    // The last receipt: the lobby has dropped the rows and shown its notice; the list and its
    // count are read again.
    receivingAll_ = false;
    RequestStart();
}

// Ends the run early. Clearing receivingAll_ first means that further failures return at the top,
// so the player sees one notice. Dropping mailRecieveAction discards the waiting receipts, and the
// list is read again because some mails may already have been received.
void PostUI::ReceiveAllStopped() {
    if (!receivingAll_)
        return;
    receivingAll_ = false;
    GameData::GetInstance()->mailRecieveAction.reset();
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->SetLoadingScreen(false);
        hub->OpenRequestFailedNotice({});
    }
    RequestStart();
}

// --- Panels and leaving ---------------------------------------------------------------------

void PostUI::RecievePopupOpen(const CharacterData* targetCharacter) {
    // A missing character opens nothing, so the panel never appears without one to show.
    if (!_receiveUIObj || !targetCharacter)
        return;
    _receiveUIObj->SetActive(true);
    if (_receiveRewardImg)
        _receiveRewardImg->sprite = engine::Resources::Load<engine::Sprite>(
            "UITexture/Character/" + targetCharacter->thumbnail);
    if (_receiveNameTxt)
        _receiveNameTxt->text = LocalManager::GetStr(targetCharacter->stringIndex);
}

void PostUI::ClickReceiveCheckBtn() {
    if (_receiveUIObj)
        _receiveUIObj->SetActive(false);
}

void PostUI::ClickExitBtn() {
    // The rows go when the player leaves by this button; OnDisable does not remove them. Showing
    // the panel again reads the list anew.
    ResetPosts();
    GetGameObject()->SetActive(false);
}
