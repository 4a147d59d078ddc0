/*
 * Runs the lobby's settings window. OnEnable binds the buttons, fills the texts, replays the
 * stored settings through the click handlers and then reads which providers are linked. The click
 * handlers are thus the one path by which a setting reaches the tabs, the stored settings and, for
 * music and effects, the sound manager. The two mapping flags are shared by the labels, the click
 * guards and FinalMappingRule, and are refreshed from the platform's list. Platform answers come
 * back through callbacks that hold a Ref to the window.
 */
#include "login/OptionUI.h"

#include "common_ui/LobbyHub.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "login/OptionCoupon.h"
#include "login/OptionLanguage.h"
#include "login/OptionTerms.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

#include <algorithm>
#include <vector>

ENGINE_REGISTER_COMPONENT(OptionUI);

namespace {

void ShowNotice(const std::string& text) {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenNopticePopup(text, LocalManager::GetStr("20001"), nullptr);
    }
}

// Sets the label of a button or tab through its child named "Text". A null owner, a missing child
// or a child without a text component is skipped, so callers can pass unlinked references straight
// in.
void SetChildText(const engine::Component* owner, const char* key) {
    if (owner == nullptr) {
        return;
    }
    if (engine::GameObject* child = owner->GetGameObject()->FindChild("Text")) {
        if (auto* text = child->GetComponent<engine::Text>()) {
            text->text = LocalManager::GetStr(key);
        }
    }
}

void SetLocalText(const engine::Ref<engine::Text>& text, const char* key) {
    if (text) {
        text->text = LocalManager::GetStr(key);
    }
}

// Returns a pointer that GameData still owns, or null while there are no settings. Callers test it
// on each use and must not keep or delete it.
UserSetting* Settings() {
    return GameData::mySettingData.get();
}

// A missing list gives false, just like a list without the provider. Callers that need to tell the
// two apart test the list themselves.
bool HasEntry(const std::optional<std::vector<std::string>>& list, const char* provider) {
    return list && std::find(list->begin(), list->end(), provider) != list->end();
}

}  // namespace

void OptionUI::Reflect(engine::TypeBuilder<OptionUI>& b) {
    // The paths name children below the window's object, so renaming or moving one in the scene
    // breaks its link. _drawBtn is registered as a field instead and has no fixed path.
    b.Child("_bgmOn", &OptionUI::_bgmOn, "BGM/On")
        .Child("_bgmOff", &OptionUI::_bgmOff, "BGM/Off")
        .Child("_effectOn", &OptionUI::_effectOn, "EffectSound/On")
        .Child("_effectOff", &OptionUI::_effectOff, "EffectSound/Off")
        .Child("_alarmOn", &OptionUI::_alarmOn, "Alarm/On")
        .Child("_alarmOff", &OptionUI::_alarmOff, "Alarm/Off")
        .Child("_oneLineChatOn", &OptionUI::_oneLineChatOn, "OneLineChat/On")
        .Child("_oneLineChatOff", &OptionUI::_oneLineChatOff, "OneLineChat/Off")
        .Child("_userChatOn", &OptionUI::_userChatOn, "UserChat/On")
        .Child("_userChatOff", &OptionUI::_userChatOff, "UserChat/Off")
        .Child("_languageBtn", &OptionUI::_languageBtn, "BgBox/LanguageBtn")
        .Child("_cafeBtn", &OptionUI::_cafeBtn, "BgBox/CafeBtn")
        .Child("_developerBtn", &OptionUI::_developerBtn, "BgBox/DeveloperBtn")
        .Child("_couponBtn", &OptionUI::_couponBtn, "BgBox/CouponBtn")
        .Child("_googleBtn", &OptionUI::_googleBtn, "BgBox/GoogleBtn")
        .Child("_logoutBtn", &OptionUI::_logoutBtn, "BgBox/LogoutBtn")
        .Child("_appleBtn", &OptionUI::_appleBtn, "BgBox/AppleBtn")
        .Child("_termsBtn", &OptionUI::_termsBtn, "BgBox/TermsBtn")
        .Child("_exitBtn", &OptionUI::_exitBtn, "ExitBtn")
        .Child("_optionText", &OptionUI::_optionText, "Title/Text")
        .Child("_bgmText", &OptionUI::_bgmText, "BGM/Text")
        .Child("_effectText", &OptionUI::_effectText, "EffectSound/Text")
        .Child("_alarmText", &OptionUI::_alarmText, "Alarm/Text")
        .Child("_onelineText", &OptionUI::_onelineText, "OneLineChat/Text")
        .Child("_userChatext", &OptionUI::_userChatext, "UserChat/Text")
        .Child("_usnText", &OptionUI::_usnText, "UsnText")
        .Child("_versionText", &OptionUI::_versionText, "VersionText")
        .Child("_language", &OptionUI::_language, "LanguagePopup")
        .Child("_coupon", &OptionUI::_coupon, "CouponPopup")
        .Child("_terms", &OptionUI::_terms, "TermsPopup")
        .Field("_drawBtn", &OptionUI::_drawBtn);
}

void OptionUI::Awake() {
    engine::LinkChildren(*this);
}

void OptionUI::BindTab(const engine::Ref<GeneralTabUI>& tab, void (OptionUI::*handler)()) {
    if (!tab) {
        return;
    }
    // A tab is not itself a button: the click comes from a Button component on the same object,
    // and a tab without one gets no handler.
    if (auto* button = tab->GetGameObject()->GetComponent<engine::Button>()) {
        BindWhileEnabled(button->onClick, [this, handler] { (this->*handler)(); });
    }
}

void OptionUI::Bind(const engine::Ref<engine::Button>& button, void (OptionUI::*handler)()) {
    if (button) {
        // The binding lasts while the window is enabled, which is why OnEnable makes all of them
        // again at each opening.
        BindWhileEnabled(button->onClick, [this, handler] { (this->*handler)(); });
    }
}

void OptionUI::OnEnable() {
    BindTab(_bgmOn, &OptionUI::ClickBgmOn);
    BindTab(_bgmOff, &OptionUI::ClickBgmOff);
    BindTab(_effectOn, &OptionUI::ClickEffectOn);
    BindTab(_effectOff, &OptionUI::ClickEffectOff);
    BindTab(_alarmOn, &OptionUI::ClickAlarmOn);
    BindTab(_alarmOff, &OptionUI::ClickAlarmOff);
    BindTab(_oneLineChatOn, &OptionUI::ClickOneLineChatOn);
    BindTab(_oneLineChatOff, &OptionUI::ClickOneLineChatOff);
    BindTab(_userChatOn, &OptionUI::ClickUserChatOn);
    BindTab(_userChatOff, &OptionUI::ClickUserChatOff);
    Bind(_languageBtn, &OptionUI::ClickLanguageBtn);
    Bind(_cafeBtn, &OptionUI::ClickCafeBtn);
    Bind(_developerBtn, &OptionUI::ClickDeveloperBtn);
    Bind(_couponBtn, &OptionUI::ClickCouponBtn);
    Bind(_termsBtn, &OptionUI::ClickTermsBtn);
    Bind(_googleBtn, &OptionUI::ClickGoogleBtn);
    Bind(_appleBtn, &OptionUI::ClickAppleBtn);
    Bind(_logoutBtn, &OptionUI::ClickLogoutBtn);
    Bind(_exitBtn, &OptionUI::ClickExitBtn);
    // The withdrawal button is whichever the scene names; the window gives it its handler.
    Bind(_drawBtn, &OptionUI::ClickDrawBtn);

    if (_usnText) {
        // Without a user id the line reads just "ID : ".
        _usnText->text = "ID : " + GameData::GetInstance()->userId.value_or("");
    }
    if (_versionText) {
        _versionText->text = "v" + engine::Application::Version();
    }
    // The order matters: SetString labels the account buttons from the flags as they stood before
    // this opening, CheckGoogleMapping then refreshes the Google flag, and the end of this method
    // sets those two labels again.
    SetString();
    SetTabValue();
    CheckGoogleMapping();
    if (_appleBtn) {
        // The Apple button is hidden at every opening, whatever the mapping state.
        _appleBtn->GetGameObject()->SetActive(false);
    }
    if (_googleBtn) {
        // Only a RectTransform has an anchored position, so a button with a plain transform stays
        // where it is.
        if (auto* rect =
                dynamic_cast<engine::RectTransform*>(_googleBtn->GetGameObject()->GetTransform())) {
            rect->SetAnchoredPosition({0.0f, -113.3f});
        }
    }
    if (LobbyHub* hub = LobbyHub::Find()) {
        // Paired with ResumeShipAnim in OnDisable, so the animation rests only while the window is
        // open.
        hub->PauseShipAnim();
    }
    // Repeated from SetString because CheckGoogleMapping may have changed the Google flag since.
    // With "google" newly in the list, the label moves from text 20586 to 20601.
    SetChildText(_googleBtn.Get(), _isMappingGoogle ? "20601" : "20586");
    SetChildText(_appleBtn.Get(), _isMappingApple ? "20756" : "20755");
}

void OptionUI::OnDisable() {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->ResumeShipAnim();
    }
}

// Runs at each opening and again as the language popup's action, so it must set every label that
// depends on the language. The id and version lines are not translated and are left to OnEnable.
void OptionUI::SetString() {
    // The loop goes over pointers to the Refs to avoid copying them; an unlinked tab yields null,
    // which SetChildText skips.
    for (const auto* tab : {&_bgmOn, &_effectOn, &_alarmOn, &_oneLineChatOn, &_userChatOn}) {
        SetChildText(tab->Get(), "20403");
    }
    for (const auto* tab : {&_bgmOff, &_effectOff, &_alarmOff, &_oneLineChatOff, &_userChatOff}) {
        SetChildText(tab->Get(), "20404");
    }
    SetChildText(_languageBtn.Get(), "20101");
    SetChildText(_cafeBtn.Get(), "20099");
    SetChildText(_developerBtn.Get(), "20576");
    SetChildText(_couponBtn.Get(), "20247");
    SetChildText(_termsBtn.Get(), "20754");
    SetChildText(_googleBtn.Get(), _isMappingGoogle ? "20601" : "20586");
    SetChildText(_appleBtn.Get(), _isMappingApple ? "20756" : "20755");
    SetChildText(_logoutBtn.Get(), "20113");
    SetLocalText(_optionText, "20096");
    SetLocalText(_bgmText, "20097");
    SetLocalText(_effectText, "20098");
    SetLocalText(_alarmText, "20100");
    SetLocalText(_onelineText, "20631");
    SetLocalText(_userChatext, "20632");
}

// Replays the stored values through the click handlers, which brings the tabs and the sound
// switches into line. Each handler also writes its value back: stored music true calls ClickBgmOn,
// which sets it to true again. Without settings all five pairs go to Off, and nothing is stored.
void OptionUI::SetTabValue() {
    UserSetting* settings = Settings();
    const bool none = settings == nullptr;
    (!none && settings->GetBGM()) ? ClickBgmOn() : ClickBgmOff();
    (!none && settings->GetEffect()) ? ClickEffectOn() : ClickEffectOff();
    (!none && settings->GetNotify()) ? ClickAlarmOn() : ClickAlarmOff();
    (!none && settings->GetOneLineChat()) ? ClickOneLineChatOn() : ClickOneLineChatOff();
    (!none && settings->GetUserChat()) ? ClickUserChatOn() : ClickUserChatOff();
}

// The first argument is the tab to light and the second the one to dim, whatever the parameter
// names say. The Off handlers therefore pass the pair reversed, as in Pair(_bgmOff, _bgmOn).
void OptionUI::Pair(const engine::Ref<GeneralTabUI>& on, const engine::Ref<GeneralTabUI>& off) {
    if (on) {
        on->TabEnable();
    }
    if (off) {
        off->TabDisable();
    }
}

// Shows the choice, stores it if there are settings, then applies it. The sound switch sits
// outside the test, so music follows the press even without settings.
void OptionUI::ClickBgmOn() {
    Pair(_bgmOn, _bgmOff);
    if (Settings()) {
        Settings()->SetBGM(true);
    }
    SoundManager::GetInstance()->BGMSoundSwitch(true);
}

void OptionUI::ClickBgmOff() {
    Pair(_bgmOff, _bgmOn);
    if (Settings()) {
        Settings()->SetBGM(false);
    }
    SoundManager::GetInstance()->BGMSoundSwitch(false);
}

// Follows the same steps as the music pair, but drives the effect switch.
void OptionUI::ClickEffectOn() {
    Pair(_effectOn, _effectOff);
    if (Settings()) {
        Settings()->SetEffect(true);
    }
    SoundManager::GetInstance()->EffectSoundSwitch(true);
}

void OptionUI::ClickEffectOff() {
    Pair(_effectOff, _effectOn);
    if (Settings()) {
        Settings()->SetEffect(false);
    }
    SoundManager::GetInstance()->EffectSoundSwitch(false);
}

// The alarm and both chat pairs only light their tab and store the value; unlike the sound pairs,
// they call no other service here.
void OptionUI::ClickAlarmOn() {
    Pair(_alarmOn, _alarmOff);
    if (Settings()) {
        Settings()->SetNotify(true);
    }
}

void OptionUI::ClickAlarmOff() {
    Pair(_alarmOff, _alarmOn);
    if (Settings()) {
        Settings()->SetNotify(false);
    }
}

void OptionUI::ClickOneLineChatOn() {
    Pair(_oneLineChatOn, _oneLineChatOff);
    if (Settings()) {
        Settings()->SetOneLineChat(true);
    }
}

void OptionUI::ClickOneLineChatOff() {
    Pair(_oneLineChatOff, _oneLineChatOn);
    if (Settings()) {
        Settings()->SetOneLineChat(false);
    }
}

void OptionUI::ClickUserChatOn() {
    Pair(_userChatOn, _userChatOff);
    if (Settings()) {
        Settings()->SetUserChat(true);
    }
}

void OptionUI::ClickUserChatOff() {
    Pair(_userChatOff, _userChatOn);
    if (Settings()) {
        Settings()->SetUserChat(false);
    }
}

void OptionUI::ClickLanguageBtn() {
    if (!_language) {
        return;
    }
    _language->GetGameObject()->SetActive(true);
    engine::Ref<OptionUI> self(this);
    // Set at every opening because OptionLanguage clears its action when it is disabled. The popup
    // runs it after storing the new language, so this window's labels change behind it.
    _language->SetAction([self] {
        if (self) {
            self->SetString();
        }
    });
}

void OptionUI::ClickCafeBtn() {
    platform::GamePlatform::Current().OpenContact();
}

void OptionUI::ClickDeveloperBtn() {
    LobbyHub* hub = LobbyHub::Find();
    // Both the hub and its popup are needed; returning before SetIsPopupOn keeps the hub from
    // being marked as showing a popup that never opened.
    if (hub == nullptr || !hub->PopupUI()) {
        return;
    }
    hub->SetIsPopupOn(true);
    hub->PopupUI()->OnNoticePopupOnTitle(LocalManager::GetStr("20577"),
                                         LocalManager::GetStr("20576"),
                                         LocalManager::GetStr("20001"), nullptr);
}

void OptionUI::ClickCouponBtn() {
    if (_coupon) {
        _coupon->GetGameObject()->SetActive(true);
    }
}

void OptionUI::ClickTermsBtn() {
    if (_terms) {
        _terms->GetGameObject()->SetActive(true);
    }
}

void OptionUI::ClickGoogleBtn() {
    // An account already linked sends no second request, even if a press still gets through.
    if (_isMappingGoogle) {
        return;
    }
    // The player may close the window or leave the scene before the platform answers, so the
    // callback tests the Ref first.
    engine::Ref<OptionUI> self(this);
    platform::GamePlatform::Current().AddMapping("google",
                                                 [self](const auto& token, const auto& error) {
                                                     if (self) {
                                                         self->CallbackGoogleMapping(token, error);
                                                     }
                                                 });
}

void OptionUI::ClickAppleBtn() {
    if (_isMappingApple) {
        return;
    }
    engine::Ref<OptionUI> self(this);
    // The provider name must match the one CheckAppleMapping looks for in the list, or a finished
    // link would not be recognised.
    platform::GamePlatform::Current().AddMapping("appleid",
                                                 [self](const auto& token, const auto& error) {
                                                     if (self) {
                                                         self->CallBackAppleMapping(token, error);
                                                     }
                                                 });
}

void OptionUI::LeaveForLogin() {
    // Set before the load, so the parameter is already in place when the login scene starts.
    // Logout and a completed withdrawal share this path.
    GameData::GetInstance()->loginSceneparam = LoginSceneLoadParam::Logout;
    engine::SceneManager::LoadScene("LoginScene");
}

void OptionUI::ClickLogoutBtn() {
    LeaveForLogin();
}

void OptionUI::ClickExitBtn() {
    if (LobbyHub* hub = LobbyHub::Find()) {
        // Tells the hub before the window goes inactive; the ship animation is resumed separately,
        // by OnDisable.
        hub->SetObjClickOff(false);
    }
    GetGameObject()->SetActive(false);
}

// Only asks for confirmation. The withdrawal itself starts in GamebaseDraw, when the popup runs
// the action passed here.
void OptionUI::ClickDrawBtn() {
    LobbyHub* hub = LobbyHub::Find();
    if (hub == nullptr || !hub->PopupUI()) {
        return;
    }
    hub->SetIsPopupOn(true);
    engine::Ref<OptionUI> self(this);
    hub->PopupUI()->OnCheckPopup(kDrawMessage, "확인", "취소", [self] {
        if (self) {
            self->GamebaseDraw();
        }
    });
}

void OptionUI::GamebaseDraw() {
    engine::Ref<OptionUI> self(this);
    platform::GamePlatform::Current().Withdraw([self](const auto& error) {
        // If the window is gone by the time the answer comes, neither the notice nor the scene
        // change happens.
        if (!self) {
            return;
        }
        // Returning here keeps a refused withdrawal from reaching LeaveForLogin.
        if (platform::IsFailure(error)) {
            // Still a member: say so, and stay signed in.
            ShowNotice(LocalManager::GetStr("20036") + error->message);
            return;
        }
        self->LeaveForLogin();
    });
}

// Reads the platform's list and brings the Google button's flag, sprite and enabled state into
// line with it. It runs at each opening and after a successful link.
void OptionUI::CheckGoogleMapping() {
    const auto list = platform::GamePlatform::Current().AuthMappingList();
    engine::Image* image =
        _googleBtn ? _googleBtn->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    // Without a list the flag keeps its last known value instead of falling back to unlinked.
    if (list) {
        _isMappingGoogle = HasEntry(list, "google");
    }
    // True only when the list is there and holds "google". If the list is missing but the flag is
    // still true from earlier, the button is first drawn as available, and FinalMappingRule then
    // disables it again.
    const bool linked = list && _isMappingGoogle;
    if (image != nullptr) {
        image->sprite = engine::Resources::Load<engine::Sprite>(
            linked ? "Sprites/Lobby/Option_GoogleDisable" : "Sprites/Lobby/Option_GoogleEnable");
    }
    if (_googleBtn) {
        _googleBtn->SetEnabled(!linked);
    }
    // Has to come last, because it can override the sprite and state just set.
    FinalMappingRule();
}

// The Apple counterpart, run after a successful Apple link; it sets interactable and leaves the
// sprite alone.
void OptionUI::CheckAppleMapping() {
    const auto list = platform::GamePlatform::Current().AuthMappingList();
    if (list) {
        _isMappingApple = HasEntry(list, "appleid");
    }
    if (_appleBtn) {
        _appleBtn->interactable = !(list && _isMappingApple);
    }
    FinalMappingRule();
}

// One linked provider locks both buttons. With only Apple linked, for example, CheckGoogleMapping
// draws the Google button as available and this rule then gives it the disabled sprite and turns
// it off. It never unlocks anything: with both flags false it returns and leaves the state the
// check methods set.
void OptionUI::FinalMappingRule() {
    if (!_isMappingGoogle && !_isMappingApple) {
        return;
    }
    if (_googleBtn) {
        if (auto* image = _googleBtn->GetGameObject()->GetComponent<engine::Image>()) {
            image->sprite =
                engine::Resources::Load<engine::Sprite>("Sprites/Lobby/Option_GoogleDisable");
        }
        _googleBtn->SetEnabled(false);
    }
    if (_appleBtn) {
        _appleBtn->interactable = false;
    }
}

// Shared end of both link requests. On success it shows the text for doneKey and rereads the
// provider's state; on failure it shows the error number with a short reason and leaves the flags
// and buttons as they were.
void OptionUI::MappingResult(const std::optional<platform::GamePlatformError>& error,
                             const char* doneKey, bool google) {
    if (!platform::IsFailure(error)) {
        ShowNotice(LocalManager::GetStr(doneKey));
        // Reading the list again, rather than just setting the flag, keeps the flag in step with
        // what the platform reports.
        google ? CheckGoogleMapping() : CheckAppleMapping();
        return;
    }
    // Every suffix begins with a space because it is joined directly to the number: a socket error
    // ends in the code followed by " Socket Error".
    std::string suffix;
    switch (error->code) {
        case platform::GamePlatformError::kSocketResponseTimeout:
        case platform::GamePlatformError::kSocketError:
            suffix = " Socket Error";
            break;
        case platform::GamePlatformError::kAlreadyMappedToOtherMember:
            suffix = " Already Mapped To Other Member";
            break;
        case platform::GamePlatformError::kAlreadyHasSameIdp:
            suffix = " Already Has Same IDP";
            break;
        default:
            // Codes without a fixed wording show the platform's own message.
            suffix = " " + error->message;
    }
    ShowNotice("Add Mapping failed - Error Number : " + std::to_string(error->code) + suffix);
}

void OptionUI::CallbackGoogleMapping(const std::optional<platform::AuthToken>& /*authToken*/,
                                     const std::optional<platform::GamePlatformError>& error) {
    // The notice uses the same text key as the button's label for a linked account.
    MappingResult(error, "20601", true);
}

void OptionUI::CallBackAppleMapping(const std::optional<platform::AuthToken>& /*authToken*/,
                                    const std::optional<platform::GamePlatformError>& error) {
    // The false selects CheckAppleMapping for the refresh after a success.
    MappingResult(error, "20756", false);
}
