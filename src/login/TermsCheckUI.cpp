/*
 * Collects the player's consent at login and stores it. Awake links the child widgets, OnEnable
 * binds their clicks, and the three page buttons open policy pages in the language held in
 * _language. Agreeing checks the two required toggles, loads the settings, applies language and
 * push choice, writes the terms file, runs the callback and hides the panel, in that order.
 */
#include "login/TermsCheckUI.h"

#include "common_ui/PopupSimple.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/PolicyPageButtons.h"
#include "login/TermsLanguageUI.h"
#include "login/WebViewUI.h"
#include "state/GameData.h"
#include "state/LocalFile.h"
#include "state/LocalManager.h"
#include "state/TermsCheckData.h"
#include "state/UserSetting.h"
#include "tables/JsonParser.h"

ENGINE_REGISTER_COMPONENT(TermsCheckUI);

void TermsCheckUI::Reflect(engine::TypeBuilder<TermsCheckUI>& builder) {
    builder.Field("popup", &TermsCheckUI::popup)
        .Field("_webViewUI", &TermsCheckUI::_webViewUI)
        .Child("_serviceToggle", &TermsCheckUI::_serviceToggle, "ServiceCheck/Toggle")
        .Child("_personalToggle", &TermsCheckUI::_personalToggle, "PersonalCheck/Toggle")
        .Child("_pushToggle", &TermsCheckUI::_pushToggle, "PushCheck/Toggle");
    PolicyPageButtons::Reflect(builder);
    builder.Child("_agreeBtn", &TermsCheckUI::_agreeBtn, "AgreeBtn")
        .Child("_disagreeBtn", &TermsCheckUI::_disagreeBtn, "DisagreeBtn");
}

void TermsCheckUI::Awake() {
    engine::LinkChildren(*this);
}

void TermsCheckUI::OnEnable() {
    PolicyPageButtons::Bind(*this);
    if (_agreeBtn) {
        BindWhileEnabled(_agreeBtn->onClick, [this] { ClickAgreeBtn(); });
    }
    if (_disagreeBtn) {
        BindWhileEnabled(_disagreeBtn->onClick, [this] { ClickDisagreeBtn(); });
    }
}

void TermsCheckUI::ShowPage(const char* page) {
    // The language is read at the click, so SetLang still counts after the buttons are bound. A
    // language other than Korean gets the English page.
    PolicyPageButtons::Show(_webViewUI, page, _language == UserSetting::SETTING_LANG_KR);
}

void TermsCheckUI::ClickServiceBtn() {
    ShowPage("terms");
}

void TermsCheckUI::ClickPersonalBtn() {
    ShowPage("policy");
}

void TermsCheckUI::ClickPushBtn() {
    ShowPage("pushmessage");
}

void TermsCheckUI::ClickAgreeBtn() {
    // A missing toggle counts as unticked. With service on and personal off, the message box
    // appears, nothing is stored and the panel stays open for another try.
    if (!_serviceToggle || !_personalToggle || !_serviceToggle->IsOn() ||
        !_personalToggle->IsOn()) {
        if (popup) {
            popup->ShowMessageBox(LocalManager::GetStr("20596"), LocalManager::GetStr("20001"),
                                  nullptr);
        }
        return;
    }
    const bool pushOn = _pushToggle && _pushToggle->IsOn();
    GameData* data = GameData::GetInstance();
    // The player's push choice follows at once: no registration for the default record.
    data->SettingLoadOnly(false);
    // ApplyLang and SetNotify write into mySettingData, so both come after the load above; without
    // a record both are skipped.
    ApplyLang(_language);
    if (GameData::mySettingData) {
        GameData::mySettingData->SetNotify(pushOn);
    }
    TermsCheckData agreed;
    agreed.terms = true;
    const std::string path = data->GetLocalFilePath(LocalFilePath::myTerms);
    // A consent that cannot be written still holds for this sign-in.
    LocalFile::WriteDefaults([&] { LocalFile::Write(path, JsonParser::ObjectToJson(agreed)); });
    // The copy keeps the running function alive should the callback replace _act through
    // SetAction.
    auto act = _act;
    if (act) {
        act(pushOn);
    }
    GetGameObject()->SetActive(false);
}

void TermsCheckUI::ClickDisagreeBtn() {
    GetGameObject()->SetActive(false);
}

void TermsCheckUI::ApplyLang(const std::string& str) {
    if (!GameData::mySettingData) {
        return;
    }
    // A membership test: "fr" is stored, while "xx" matches no code and leaves the record as it
    // was.
    for (const char* code : TermsLanguageUI::kCodes) {
        if (str == code) {
            GameData::mySettingData->SetLanguage(UserSetting::LanguageOf(str));
            return;
        }
    }
}
