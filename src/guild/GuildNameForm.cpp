/*
 * Carries the steps common to a request that sends guild names: the test before sending, the
 * reading of the reply and the follow-up of an accepted change. It holds no state; the caller
 * passes in its PressLock, which ReadReply releases on failure and Took releases once the money
 * read is over.
 */
#include "guild/GuildNameForm.h"

#include "common_ui/LobbyHub.h"
#include "guild/GuildMembershipCheck.h"
#include "guild/GuildNameRules.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

// A refusal such as {"20461", true} fills the popup's own notice, while {"20166", false} opens the
// lobby's. The result is true even when there is no notice object or lobby hub to show it, so the
// caller still must not send.
bool GuildNameForm::Refused(std::string_view name, std::string_view shortName,
                            engine::GameObject* noticeObj, engine::Text* noticeText) {
    const auto refusal = GuildNameRules::Check(name, shortName, GameData::GetInstance()->Cash());
    if (!refusal)
        return false;
    if (!refusal->inlineNotice) {
        OpenNotice(refusal->key);
    } else {
        if (noticeObj)
            noticeObj->SetActive(true);
        if (noticeText)
            noticeText->text = LocalManager::GetStr(refusal->key);
    }
    return true;
}

void GuildNameForm::OpenNotice(const std::string& key) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr(key), LocalManager::GetStr("20001"), nullptr);
}

// On success the lock stays held, because the caller has yet to judge the text; a caller that
// finds a refusal in it must release the lock itself.
std::optional<std::string> GuildNameForm::ReadReply(const WebRequestPtr& request, PressLock& lock) {
    if (request && request->Succeeded())
        return request->Text();
    lock.Release();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice("");
    return std::nullopt;
}

void GuildNameForm::Took(const std::string& text, const std::string& button,
                         const engine::Ref<engine::Component>& owner, PressLock lock) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(text, button, [] { GuildMembershipCheck::ReloadUserAndRefresh(); });
    // The money read starts without waiting for the notice to close. Its callback redraws the top
    // bar even if the popup is gone by then, and `owner` guards just the lock.
    const bool reread = GameData::GetInstance()->GetMoneyInfoFromServer(
        [owner, lock](const WebRequestPtr& www, bool ok) mutable {
            if (LobbyHub* found = LobbyHub::Find())
                found->ResetTopUI(www, ok);
            if (owner)
                lock.Release();
        });
    if (!reread)
        lock.Release();
}
