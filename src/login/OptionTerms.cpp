/*
 * Opens policy pages in the lobby's web view. PolicyPageButtons links and binds the three page
 * buttons, and their handlers pass a page name to Open, which picks the language and asks the hub
 * to show the address.
 */
#include "login/OptionTerms.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/PolicyPageButtons.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(OptionTerms);

void OptionTerms::Reflect(engine::TypeBuilder<OptionTerms>& builder) {
    PolicyPageButtons::Reflect(builder);
    builder.Child("_checkBtn", &OptionTerms::_checkBtn, "CheckBtn");
}

void OptionTerms::Awake() {
    engine::LinkChildren(*this);
}

void OptionTerms::OnEnable() {
    PolicyPageButtons::Bind(*this);
    if (_checkBtn) {
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    }
}

void OptionTerms::Open(const char* page) {
    // Read at each press, so a language change applies to the next page opened. Without settings
    // the page is the English one.
    const bool korean = GameData::mySettingData &&
                        GameData::mySettingData->GetLanguage() == LanguageSetting::LanguageKorean;
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenWebView(PolicyPageButtons::Address(page, korean));
    }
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
