#include "login/TermsLanguageUI.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/LocalManager.h"

ENGINE_REGISTER_COMPONENT(TermsLanguageUI);

const std::array<const char*, TermsLanguageUI::kLanguageCount> TermsLanguageUI::kCodes = {
    "ar", "cn", "en", "fr", "de", "id", "it", "jp", "kr", "my", "pt", "ru", "es", "th", "vn"};
const std::array<const char*, TermsLanguageUI::kLanguageCount> TermsLanguageUI::kPaths = {
    "Languages/Arabic",  "Languages/Chinese",    "Languages/English",    "Languages/French",
    "Languages/German",  "Languages/Indonesian", "Languages/Italian",    "Languages/Japanese",
    "Languages/Korean",  "Languages/Malay",      "Languages/Portuguise", "Languages/Russian",
    "Languages/Spanish", "Languages/Thai",       "Languages/Vietnamese"};

const std::array<engine::Ref<engine::Toggle> TermsLanguageUI::*, TermsLanguageUI::kLanguageCount>
    TermsLanguageUI::kToggles = {
        &TermsLanguageUI::_toggleArabic,     &TermsLanguageUI::_toggleChinese,
        &TermsLanguageUI::_toggleEnglish,    &TermsLanguageUI::_toggleFrench,
        &TermsLanguageUI::_toggleGerman,     &TermsLanguageUI::_toggleIndonesian,
        &TermsLanguageUI::_toggleItalian,    &TermsLanguageUI::_toggleJapanese,
        &TermsLanguageUI::_toggleKorean,     &TermsLanguageUI::_toggleMalay,
        &TermsLanguageUI::_togglePortuguise, &TermsLanguageUI::_toggleRussian,
        &TermsLanguageUI::_toggleSpanish,    &TermsLanguageUI::_toggleThai,
        &TermsLanguageUI::_toggleVietnamese};

namespace {

const char* const kFieldNames[TermsLanguageUI::kLanguageCount] = {
    "_toggleArabic",     "_toggleChinese", "_toggleEnglish",  "_toggleFrench", "_toggleGerman",
    "_toggleIndonesian", "_toggleItalian", "_toggleJapanese", "_toggleKorean", "_toggleMalay",
    "_togglePortuguise", "_toggleRussian", "_toggleSpanish",  "_toggleThai",   "_toggleVietnamese"};

// The toggle of the device's language; English for any language without its own (Malay is
// never preselected).
int PreselectedIndex() {
    const std::string code = LocalManager::LanguageCodeOf(engine::Application::GetSystemLanguage());
    for (int i = 0; i < TermsLanguageUI::kLanguageCount; ++i) {
        if (code == TermsLanguageUI::kCodes[i] && code != "my") {
            return i;
        }
    }
    return 2;
}

}  // namespace

void TermsLanguageUI::Reflect(engine::TypeBuilder<TermsLanguageUI>& builder) {
    builder.Child("_tGroup", &TermsLanguageUI::_tGroup, "Languages")
        .Child("_checkBtn", &TermsLanguageUI::_checkBtn, "CheckBtn")
        .Child("_exitBtn", &TermsLanguageUI::_exitBtn, "ExitBtn")
        .Child("_titleText", &TermsLanguageUI::_titleText, "TitleText");
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        builder.Child(kFieldNames[i], kToggles[i], kPaths[i]);
    }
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
    if (auto& toggle = this->*kToggles[static_cast<std::size_t>(PreselectedIndex())]) {
        toggle->SetIsOn(true);
    }
    if (_tGroup) {
        _tGroup->allowSwitchOff = false;
    }
}

void TermsLanguageUI::OnDisable() {
    _act = nullptr;
    if (_tGroup) {
        _tGroup->allowSwitchOff = true;
    }
    for (auto member : kToggles) {
        if (auto& toggle = this->*member) {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
}

void TermsLanguageUI::SetString() {
    if (_titleText) {
        _titleText->text = LocalManager::GetStr("20101");
    }
}

void TermsLanguageUI::ClickCheckBtn() {
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto& toggle = this->*kToggles[static_cast<std::size_t>(i)];
        if (toggle && toggle->IsOn()) {
            _languageStr = kCodes[static_cast<std::size_t>(i)];
            // The callback may show the next panel; this one goes whatever it does.
            auto act = _act;
            if (act) {
                act(_languageStr);
            }
            break;
        }
    }
    SetString();
    GetGameObject()->SetActive(false);
}

void TermsLanguageUI::ClickExitBtn() {
    auto act = _act;
    if (act) {
        act(std::string());
    }
    GetGameObject()->SetActive(false);
}
