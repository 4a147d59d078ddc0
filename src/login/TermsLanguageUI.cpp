/*
 * Lets the player pick one of 15 languages and reports its code through a callback. Enabling the
 * panel binds the buttons and preselects a toggle from the device language; check turns the chosen
 * toggle's index into a code, and exit reports an empty one. The callback lasts for one showing,
 * because disabling the panel clears it.
 */
#include "login/TermsLanguageUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/LanguageToggles.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(TermsLanguageUI);

// An index here is also a toggle index in LanguageToggles, so the two orders must agree; the
// assertion below compares just the counts.
const std::array<const char*, TermsLanguageUI::kLanguageCount> TermsLanguageUI::kCodes = {
    "ar", "cn", "en", "fr", "de", "id", "it", "jp", "kr", "my", "pt", "ru", "es", "th", "vn"};
static_assert(static_cast<std::size_t>(TermsLanguageUI::kLanguageCount) == LanguageToggles::kCount);

namespace {

// The toggle of the device's language; English for any language without its own (Malay is
// never preselected).
int PreselectedIndex() {
    const std::string code = LocalManager::LanguageCodeOf(engine::Application::GetSystemLanguage());
    for (int i = 0; i < TermsLanguageUI::kLanguageCount; ++i) {
        if (code == TermsLanguageUI::kCodes[i] && code != "my") {
            return i;
        }
    }
    // Index 2 is "en": the list starts "ar" 0, "cn" 1, "en" 2. A device code "de" would have
    // returned 4 above.
    return 2;
}

}  // namespace

void TermsLanguageUI::Reflect(engine::TypeBuilder<TermsLanguageUI>& builder) {
    builder.Child("_tGroup", &TermsLanguageUI::_tGroup, "Languages")
        .Child("_checkBtn", &TermsLanguageUI::_checkBtn, "CheckBtn")
        .Child("_exitBtn", &TermsLanguageUI::_exitBtn, "ExitBtn")
        .Child("_titleText", &TermsLanguageUI::_titleText, "TitleText");
    LanguageToggles::Reflect(builder);
}

void TermsLanguageUI::Awake() {
    engine::LinkChildren(*this);
}

void TermsLanguageUI::OnEnable() {
    if (_exitBtn) {
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    }
    if (_checkBtn) {
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    }
    LanguageToggles(*this).Enable(_tGroup, static_cast<std::size_t>(PreselectedIndex()));
}

void TermsLanguageUI::OnDisable() {
    _act = nullptr;
    LanguageToggles(*this).Disable(_tGroup);
}

void TermsLanguageUI::SetString() {
    if (_titleText) {
        _titleText->text = LocalManager::GetStr("20101");
    }
}

void TermsLanguageUI::ClickCheckBtn() {
    // With no toggle chosen the callback is skipped, yet the title is refreshed and the panel
    // closes.
    if (const auto chosen = LanguageToggles(*this).Chosen()) {
        _languageStr = kCodes[*chosen];
        // The callback may show the next panel; this one goes whatever it does.
        auto act = _act;
        if (act) {
            act(_languageStr);
        }
    }
    SetString();
    GetGameObject()->SetActive(false);
}

void TermsLanguageUI::ClickExitBtn() {
    // Copied because the callback may hide this panel, and OnDisable then clears _act while the
    // function is still running.
    auto act = _act;
    if (act) {
        act(std::string());
    }
    GetGameObject()->SetActive(false);
}
