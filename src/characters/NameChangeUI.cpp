/*
 * Runs a nickname change from the typed text to the refreshed lobby. ClickChangeBtn takes the
 * lock, lets CheckNickname refuse the text, then either sends the request or offers the jewel
 * shop. ChangeNicknameCallback turns the reply into a notice and, on success, stores the name and
 * re-reads the money. The lock spans all of this, so each way out has to release it or hand it on
 * to a callback that does.
 */
#include "characters/NameChangeUI.h"

#include <cstdint>
#include <vector>

#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Reflection.h"
#include "engine/io/Utf8.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/BanwordData.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(NameChangeUI);

void NameChangeUI::Reflect(engine::TypeBuilder<NameChangeUI>& builder) {
    using N = NameChangeUI;
    builder.Child("_currentNameTxt", &N::_currentNameTxt, "CurrentName")
        .Child("_inputField", &N::_inputField, "ChangeName/InputField")
        .Child("_firstTimeTxt", &N::_firstTimeTxt, "ChangeBtn/FirstTimeTxt")
        .Child("_priceTxt", &N::_priceTxt, "ChangeBtn/PriceTxt")
        .Child("_changeBtn", &N::_changeBtn, "ChangeBtn")
        .Child("_backBtn", &N::_backBtn, "BackBtn");
}

void NameChangeUI::Awake() {
    engine::LinkChildren(*this);
}

void NameChangeUI::OnEnable() {
    SetUI();
    if (_inputField) {
        // Empties what was typed last time, without raising the field's change event.
        _inputField->SetTextWithoutNotify("");
        if (_inputField->placeholder) {
            if (auto* placeholder = dynamic_cast<engine::Text*>(_inputField->placeholder.Get()))
                placeholder->text = LocalManager::GetStr("20550");
        }
    }
    if (_changeBtn)
        BindWhileEnabled(_changeBtn->onClick, [this] { ClickChangeBtn(); });
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
}

void NameChangeUI::SetUI() {
    const GameData* data = GameData::GetInstance();
    // While the money data is not there, the change counts as paid and the price shows.
    const bool free = data->Money() && data->Money()->free_change_nickname != 0;
    if (_firstTimeTxt)
        _firstTimeTxt->SetActive(free);
    if (_priceTxt)
        _priceTxt->SetActive(!free);
    OtherPlayerText::Show(_currentNameTxt.Get(), data->UserNick());
}

void NameChangeUI::ClickBackBtn() {
    GetGameObject()->SetActive(false);
}

namespace {

// The last range is the composed Hangul syllables, U+AC00 to U+D7A3. Single Hangul letters such as
// U+3131, accented letters and the underscore fall outside and are refused.
bool NicknameCharacterAllowed(char32_t c) {
    return c == U' ' || c == U'^' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= U'0' && c <= U'9') || (c >= 0xAC00 && c <= 0xD7A3);
}

// The code points Unicode classes as white space, among them the no-break space U+00A0 and the
// ideographic space U+3000.
bool NicknameWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::string NameChangeUI::CheckNickname(std::string_view text) {
    if (text.empty())
        return "20585";
    // Counts UTF-16 units, not bytes: "abc" is 3 and is refused, and so are three Hangul syllables
    // although they take 9 bytes in UTF-8.
    if (engine::utf8::Utf16Length(text) < 4)
        return "20164";
    // Malformed bytes read as U+FFFD, which no nickname may hold.
    const std::vector<char32_t> codePoints = engine::utf8::Decode(text);
    for (const char32_t cp : codePoints) {
        if (!NicknameCharacterAllowed(cp))
            return "20165";
    }
    // The blank passes the loop above, so this one is what refuses it: "ab cd" ends here with
    // "20165".
    for (const char32_t cp : codePoints) {
        if (NicknameWhiteSpace(cp))
            return "20165";
    }
    // Without a loaded word table this check is skipped, and the server's answer decides alone.
    if (GameBalance::banwordData && GameBalance::banwordData->IsFobidden(text))
        return "20166";
    return "";
}

void NameChangeUI::ClickChangeBtn() {
    // A press while a change is under way ends here. From this point each early return releases
    // the lock first.
    if (!_changeLock.Take(_changeBtn.Get()))
        return;
    LobbyHub* hub = LobbyHub::Find();
    if (!hub || !_inputField) {
        _changeLock.Release();
        return;
    }
    const std::string text = _inputField->GetText();
    if (const std::string refusal = CheckNickname(text); !refusal.empty()) {
        _changeLock.Release();
        hub->OpenNopticePopup(LocalManager::GetStr(refusal), LocalManager::GetStr("20001"),
                              nullptr);
        return;
    }
    GameData* data = GameData::GetInstance();
    const int price = GameBalance::PRICE_NICKCHANGE_CASH;
    const int freeChanges = data->Money() ? data->Money()->free_change_nickname : 0;
    engine::Ref<NameChangeUI> self(this);
    // With a price of 500, a player with 499 jewels and no free change gets the shop offer below;
    // one free change is enough to send even with 0 jewels.
    if (data->Cash() >= static_cast<std::int64_t>(price) || freeChanges > 0) {
        // The price goes in the body also for a free change: the server decides what it takes.
        const bool sent =
            data->Send(UserRequests::ChangeUserNickname{.newNick = text, ._cash = price},
                       [self, text](const WebRequestPtr& www) {
                           if (self)
                               self->ChangeNicknameCallback(www, text);
                       });
        // No reply will come for a request that was not sent, so the lock is released here;
        // otherwise ChangeNicknameCallback does it.
        if (!sent)
            _changeLock.Release();
        return;
    }
    // Nothing was sent, so the button is free again while the shop question is open.
    _changeLock.Release();
    hub->OpenCheckPopup(LocalManager::GetStr("20516"), LocalManager::GetStr("20295"),
                        LocalManager::GetStr("20001"), [self] {
                            // Runs only when the player confirms, perhaps much later, so hub and
                            // window are both looked at afresh.
                            if (LobbyHub* found = LobbyHub::Find()) {
                                found->OnShopToJewel();
                                found->ClosePlayerInfo();
                            }
                            if (self)
                                self->GetGameObject()->SetActive(false);
                        });
}

void NameChangeUI::ChangeNicknameCallback(const WebRequestPtr& request,
                                          const std::string& newNick) {
    LobbyHub* hub = LobbyHub::Find();
    if (!hub || !request || !request->Succeeded()) {
        // Nothing changed: the window stays with the text, and says the request failed.
        _changeLock.Release();
        if (hub)
            hub->OpenRequestFailedNotice({});
        return;
    }
    const std::string& reply = request->Text();
    const std::string ok = LocalManager::GetStr("20001");
    if (reply != "1") {
        _changeLock.Release();
        // "-1" and "-3" give the same notice as the client's banned word check, "-2" has its own,
        // and any other reply gets the general "20168".
        const char* key = reply == "-1" || reply == "-3" ? "20166"
                          : reply == "-2"                ? "20625"
                                                         : "20168";
        hub->OpenNopticePopup(LocalManager::GetStr(key), ok, nullptr);
        return;
    }
    GameData* data = GameData::GetInstance();
    // Stores the name that was sent, carried along by the callback, not the field's text, which
    // may have been edited or emptied since.
    data->userNick = newNick;
    data->is_changed_nick = true;
    hub->NameChange();
    hub->OpenNopticePopup(LocalManager::GetStr("20167"), ok, nullptr);
    // The button stays locked until the money re-read has answered.
    engine::Ref<NameChangeUI> self(this);
    const bool asked =
        data->GetMoneyInfoFromServer([self](const WebRequestPtr& www, bool isSuccess) {
            if (self)
                self->_changeLock.Release();
            if (LobbyHub* found = LobbyHub::Find())
                found->ResetTopUI(www, isSuccess);
        });
    // If the re-read could not be asked for, its callback will not release the lock, so it is done
    // here.
    if (!asked)
        _changeLock.Release();
    GetGameObject()->SetActive(false);
}
