/*
 * Drives the lobby's top bar: balances, mail badges, and a drop-down menu whose entries lead to
 * other screens. Awake links the child widgets, OnEnable attaches the click handlers and Start
 * asks for the mail count. The balances are drawn when SetTopUI or one of its two halves is
 * called, not by the lifecycle methods here. Clicks that leave the bar look up the scene's
 * UIManager at that moment and do nothing beyond their local part if there is none. _setObjOn
 * mirrors the menu list's visibility and is changed through ShowList.
 */
#include "lobby/LobbyTopUI.h"

#include "engine/core/Reflection.h"
#include "lobby/UIManager.h"
#include "login/OptionUI.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/MailRequests.h"
#include "state/UserSetting.h"

ENGINE_REGISTER_COMPONENT(LobbyTopUI);

namespace {

// Settings that are not loaded count as not Korean, so the pages fall back to their global
// variant.
bool Korean() {
    const auto& settings = GameData::mySettingData;
    return settings && settings->GetLanguage() == LanguageSetting::LanguageKorean;
}

// Gives an empty string when no build settings are current, and passes the same as the default for
// a key they lack.
std::string Setting(std::string_view key) {
    return platform::BuildSettings::HasCurrent()
               ? platform::BuildSettings::Current().GetString(key, "")
               : std::string();
}

}  // namespace

// Child entries carry a path for LinkChildren to resolve in Awake; Field entries have no path. The
// badge on the menu button is optional, so its users test it before use.
void LobbyTopUI::Reflect(engine::TypeBuilder<LobbyTopUI>& builder) {
    constexpr engine::ChildRule optional{.optional = true};
    builder.Child("_goldTxt", &LobbyTopUI::_goldTxt, "Coin/Text")
        .Child("_jewelTxt", &LobbyTopUI::_jewelTxt, "Jewel/Text")
        .Child("_goldBuyBtn", &LobbyTopUI::_goldBuyBtn, "Coin/Button")
        .Child("_jewelBuyBtn", &LobbyTopUI::_jewelBuyBtn, "Jewel/Button")
        .Child("_menuBtn", &LobbyTopUI::_menuBtn, "SettingButton")
        .Child("_settingNotice", &LobbyTopUI::_settingNotice, "SettingButton/Notice", optional)
        .Field("_settingListObj", &LobbyTopUI::_settingListObj)
        .Field("_settingListBack", &LobbyTopUI::_settingListBack)
        .Field("_noticeBtn", &LobbyTopUI::_noticeBtn)
        .Field("_postBtn", &LobbyTopUI::_postBtn)
        .Field("_settingBtn", &LobbyTopUI::_settingBtn)
        .Field("_cafeBtn", &LobbyTopUI::_cafeBtn)
        .Field("_postNotice", &LobbyTopUI::_postNotice)
        .Field("_optionUI", &LobbyTopUI::_optionUI);
}

void LobbyTopUI::Awake() {
    engine::LinkChildren(*this);
}

void LobbyTopUI::OnEnable() {
    const std::pair<engine::Button*, void (LobbyTopUI::*)()> buttons[] = {
        {_menuBtn.Get(), &LobbyTopUI::ClickMenuBtn},
        {_settingListBack.Get(), &LobbyTopUI::ClickMenuBackBtn},
        {_postBtn.Get(), &LobbyTopUI::ClickPostBtn},
        {_settingBtn.Get(), &LobbyTopUI::ClickSettingBtn},
        {_goldBuyBtn.Get(), &LobbyTopUI::ClickGoldBtn},
        {_jewelBuyBtn.Get(), &LobbyTopUI::ClickJewelBtn},
        {_noticeBtn.Get(), &LobbyTopUI::ClickNotice},
        {_cafeBtn.Get(), &LobbyTopUI::ClickCafeBtn},
    };
    // Unset buttons are skipped. The handler is copied into the lambda because the table is a
    // local array that is gone by the time a click arrives.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

void LobbyTopUI::Start() {
    MailCheck();
}

std::string LobbyTopUI::NoticePageUrl() {
    return Setting("noticeWebHost") + "/notice/zug/notice.php?lang=" + (Korean() ? "kr" : "en");
}

void LobbyTopUI::SetTopUI() {
    GoldSetting();
    JewelSetting();
}

void LobbyTopUI::GoldSetting() {
    // N0 groups the digits and drops decimals: 1234567 reads 1,234,567.
    if (_goldTxt)
        _goldTxt->text = platform::Format("{0:N0}", GameData::GetInstance()->Coin());
}

void LobbyTopUI::JewelSetting() {
    if (_jewelTxt)
        _jewelTxt->text = platform::Format("{0:N0}", GameData::GetInstance()->Cash());
}

void LobbyTopUI::MailCheck() {
    engine::Ref<LobbyTopUI> self(this);
    // The count is read from GameData, not from the reply passed in. A failed request leaves both
    // badges as they were instead of clearing them.
    GameData::GetInstance()->Send(MailRequests::GetMailCountFromServer{},
                                  [self](const WebRequestPtr&, bool ok) {
                                      if (!self || !ok)
                                          return;
                                      const bool waiting = GameData::GetInstance()->mailCount > 0;
                                      if (self->_settingNotice)
                                          self->_settingNotice->SetActive(waiting);
                                      if (self->_postNotice)
                                          self->_postNotice->SetActive(waiting);
                                  });
}

void LobbyTopUI::SetTextLocal() {
    // The entries that get a localized label; the cafe button has no row here, so its text is not
    // touched.
    const std::pair<engine::Button*, const char*> entries[] = {
        {_noticeBtn.Get(), "20538"}, {_postBtn.Get(), "20539"}, {_settingBtn.Get(), "20540"}};
    for (const auto& [button, key] : entries) {
        if (!button)
            continue;
        if (engine::GameObject* t = button->GetGameObject()->FindChild("Text")) {
            if (auto* text = t->GetComponent<engine::Text>())
                text->text = LocalManager::GetStr(key);
        }
    }
}

void LobbyTopUI::ShowList(bool on) {
    // Recorded even when no list object is set. ClickMenuBtn toggles from this flag, so hiding the
    // list by any other route would make the next click close a list that is already closed.
    _setObjOn = on;
    if (_settingListObj)
        _settingListObj->SetActive(on);
}

void LobbyTopUI::ClickGoldBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnShopToGold();
}

void LobbyTopUI::ClickJewelBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnShopToJewel();
}

void LobbyTopUI::ClickMenuBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowList(!_setObjOn);
}

void LobbyTopUI::ClickMenuBackBtn() {
    ShowList(false);
}

void LobbyTopUI::ClickPostBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // Closes the menu first, so it is not still open when the player comes back from the mailbox.
    ShowList(false);
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnPostUI();
}

void LobbyTopUI::ClickSettingBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowList(false);
    // The settings window belongs to the lobby and is switched on directly; the hub is then
    // notified whether or not a window is set.
    if (_optionUI)
        _optionUI->GetGameObject()->SetActive(true);
    if (UIManager* hub = UIManager::FindInScene())
        hub->SetObjClickOff(true);
}

void LobbyTopUI::ClickNotice() {
    if (UIManager* hub = UIManager::FindInScene()) {
        hub->OpenWebView(NoticePageUrl());
    }
}

void LobbyTopUI::ClickCafeBtn() {
    if (UIManager* hub = UIManager::FindInScene()) {
        // The language picks which setting is read: loungePageKorean for Korean, loungePageGlobal
        // for everything else.
        hub->OpenWebView(Setting(Korean() ? "loungePageKorean" : "loungePageGlobal"));
    }
}
