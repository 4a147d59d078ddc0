/*
 * Shows the mails held in GameData as rows under the popup's background and keeps them in step
 * with the server. InitUI hooks the popup to its home panel, sends a list request and draws what
 * is already held. A successful answer only raises isNeedMailUpdate, and Update then rebuilds the
 * rows from GameData. A mail action's result comes back through GameData's mailActionCallback and
 * leads to a new request. Failures are reported through the home panel, which must therefore be
 * set before the first request goes out.
 */
#include "lobby/PopupUIMail.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "lobby/HomeUIController.h"
#include "lobby/MailUIUnit.h"
#include "lobby/MainLobbyUIController.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/MailRequests.h"

#include <algorithm>
#include <cstddef>

ENGINE_REGISTER_COMPONENT(PopupUIMail);

void PopupUIMail::Reflect(engine::TypeBuilder<PopupUIMail>& builder) {
    builder.Child("mailPopupBackground", &PopupUIMail::mailPopupBackground, "Background")
        .Child("mailTitle", &PopupUIMail::mailTitle, "Title")
        .Child("NoMailNoticeText", &PopupUIMail::NoMailNoticeText, "NoMail")
        .Child("closeButton", &PopupUIMail::closeButton, "CloseButton");
}

void PopupUIMail::Awake() {
    engine::LinkChildren(*this);
}

// The handler is bound on each enable, and the button it needs is linked in Awake.
void PopupUIMail::OnEnable() {
    if (closeButton)
        BindWhileEnabled(closeButton->onClick, [this] { HideMailPopup(); });
}

void PopupUIMail::Update() {
    if (isNeedMailUpdate) {
        // Lowered before the rebuild, so a request for another rebuild raised meanwhile is kept
        // for the next frame.
        isNeedMailUpdate = false;
        BuildRows();
    }
}

void PopupUIMail::InitUI(HomeUIController* controller) {
    if (mailTitle)
        mailTitle->text = LocalManager::GetStr("20187");
    // Set before RequestMailList, which needs the panel to report a request that could not be
    // sent.
    homeController = controller;
    // The callback stays in GameData beyond this call, so it holds a Ref and tests it instead of
    // relying on this.
    engine::Ref<PopupUIMail> self(this);
    GameData::GetInstance()->mailActionCallback = [self](const WebRequestPtr& www,
                                                         MailActionResultType result) {
        if (self)
            self->MailActionCallback(www, result);
    };
    RequestMailList();
    // Draws the list held from before while the request is still under way, so the popup does not
    // wait for the answer to fill.
    BuildRows();
}

void PopupUIMail::RequestMailList() {
    engine::Ref<PopupUIMail> self(this);
    const bool sent = GameData::GetInstance()->Send(MailRequests::GetMailListFromServer{},
                                                    [self](const WebRequestPtr& www, bool ok) {
                                                        if (self)
                                                            self->MailListCallback(www, ok);
                                                    });
    // A request that cannot be sent closes the popup after the notice. One that is sent and fails
    // later ends in MailListCallback, which leaves the popup open.
    if (!sent && homeController) {
        homeController->ShowNotice(LocalManager::GetStr("20036"));
        homeController->HideAllPopup(false);
    }
}

// The response is not read for mails here: BuildRows takes them from GameData.
void PopupUIMail::MailListCallback(const WebRequestPtr& www, bool isSuccess) {
    if (isSuccess) {
        isNeedMailUpdate = true;
        return;
    }
    // The request's error text follows the notice; without a request object nothing is added.
    if (homeController)
        homeController->ShowNotice(LocalManager::GetStr("20036") + (www ? www->Error() : ""));
}

// Replaces all rows. For example, with 70 mails and a limit of 50, rows 0 to 49 are made while
// mailCount becomes 70.
void PopupUIMail::BuildRows() {
    for (const engine::Ref<MailUIUnit>& row : mailUIList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    mailUIList.clear();
    // Starts from the empty state: the notice goes on here and is taken off below once there are
    // mails.
    if (NoMailNoticeText) {
        NoMailNoticeText->text = LocalManager::GetStr("20059");
        NoMailNoticeText->GetGameObject()->SetActive(true);
    }
    GameData* data = GameData::GetInstance();
    // A list that has not arrived yet counts as no mails.
    const std::size_t mails = data->mailList ? data->mailList->mailList.size() : 0;
    if (mails > 0) {
        const auto prefab = engine::Resources::Load<engine::Prefab>(kRowPrefab);
        const std::size_t shown = std::min<std::size_t>(mails, GameData::MAXMAILSHOW);
        for (std::size_t i = 0; prefab && i < shown; ++i) {
            engine::GameObject* made =
                engine::Object::Instantiate(prefab, mailPopupBackground.Get());
            MailUIUnit* row = made ? made->GetComponent<MailUIUnit>() : nullptr;
            if (!row)
                continue;
            row->SetMailUIUnit(data->mailList->mailList[i], homeController.Get());
            // Fixes the scale at 1, whatever instantiating under the background gave the row.
            made->GetTransform()->SetLocalScale({1, 1, 1});
            mailUIList.emplace_back(row);
        }
        if (NoMailNoticeText)
            NoMailNoticeText->GetGameObject()->SetActive(false);
    }
    // The badge counts every mail waiting, also those past the ones the list shows.
    data->mailCount = static_cast<int>(mails);
    // Raised after mailCount is stored, so the panel finds the new count when it acts on the flag.
    if (homeController)
        homeController->isNeedUpdateMail = true;
}

void PopupUIMail::MailActionCallback(const WebRequestPtr&, MailActionResultType result) {
    // Stays null for a success, which shows no notice.
    const char* key = nullptr;
    switch (result) {
        case MailActionResultType::SendFail:
            key = "20036";
            break;
        case MailActionResultType::RecieveFail:
            key = "20038";
            break;
        case MailActionResultType::DeleteFail:
            key = "20037";
            break;
        case MailActionResultType::RecieveWrongItem:
            key = "20045";
            break;
        case MailActionResultType::Success:
            break;
    }
    if (key && homeController)
        homeController->ShowNotice(LocalManager::GetStr(key));
    // Asked for after failures too, so the rows return to what the server holds.
    RequestMailList();
}

// Without a home panel the button does nothing, since the panel is what closes the popup. The
// panel's popups go first, then its mail mark, chests and top bar are brought up to date.
void PopupUIMail::HideMailPopup() {
    HomeUIController* controller = homeController.Get();
    if (!controller)
        return;
    controller->HideAllPopup(false);
    controller->isNeedUpdateMail = true;
    controller->InitChestUI();
    if (controller->mainController)
        controller->mainController->NeedUpdateUI(UpdateUIType::TopUI);
}
