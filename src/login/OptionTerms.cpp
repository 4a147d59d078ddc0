#include "login/OptionTerms.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "login/TermsCheckUI.h"
#include "login/WebViewUI.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(OptionTerms);

void OptionTerms::Reflect(engine::TypeBuilder<OptionTerms>& builder) {
    builder.Field("_webViewUI", &OptionTerms::_webViewUI)
        .Child("_serviceBtn", &OptionTerms::_serviceBtn, "ServiceCheck/Button")
        .Child("_personalBtn", &OptionTerms::_personalBtn, "PersonalCheck/Button")
        .Child("_pushBtn", &OptionTerms::_pushBtn, "PushCheck/Button")
        .Child("_checkBtn", &OptionTerms::_checkBtn, "CheckBtn");
}

void OptionTerms::Awake() {
    engine::LinkChildren(*this);
}

void OptionTerms::OnEnable() {
    if (_serviceBtn) {
        BindWhileEnabled(_serviceBtn->onClick, [this] { ClickServiceBtn(); });
    }
    if (_personalBtn) {
        BindWhileEnabled(_personalBtn->onClick, [this] { ClickPersonalBtn(); });
    }
    if (_pushBtn) {
        BindWhileEnabled(_pushBtn->onClick, [this] { ClickPushBtn(); });
    }
    if (_checkBtn) {
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    }
}

void OptionTerms::Open(const char* page) {
    if (!_webViewUI) {
        return;
    }
    const bool korean = GameData::mySettingData &&
                        GameData::mySettingData->GetLanguage() == LanguageSetting::LanguageKorean;
    _webViewUI->GetGameObject()->SetActive(true);
    _webViewUI->SetWebView(TermsCheckUI::PolicyPage(page, korean));
}

void OptionTerms::ClickServiceBtn() {
    Open("terms");
}

void OptionTerms::ClickPersonalBtn() {
    Open("policy");
}

void OptionTerms::ClickPushBtn() {
    Open("pushmessage");
}

void OptionTerms::ClickCheckBtn() {
    GetGameObject()->SetActive(false);
}
