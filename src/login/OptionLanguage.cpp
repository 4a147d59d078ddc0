#include "login/OptionLanguage.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/LocalManager.h"
#include "login/TermsLanguageUI.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(OptionLanguage);

const std::array<LanguageSetting, OptionLanguage::kLanguageCount> OptionLanguage::kLanguages = {
    LanguageSetting::LanguageArabic,     LanguageSetting::LanguageChinese,
    LanguageSetting::LanguageEnglish,    LanguageSetting::LanguageFrench,
    LanguageSetting::LanguageGermen,     LanguageSetting::LanguageIndonesian,
    LanguageSetting::LanguageItalian,    LanguageSetting::LanguageJapanese,
    LanguageSetting::LanguageKorean,     LanguageSetting::LanguageMalay,
    LanguageSetting::LanguagePortuguese, LanguageSetting::LanguageRussian,
    LanguageSetting::LanguageSpanish,    LanguageSetting::LanguageThai,
    LanguageSetting::LanguageVietnamese};

const std::array<engine::Ref<engine::Toggle> OptionLanguage::*, OptionLanguage::kLanguageCount>
    OptionLanguage::kToggles = {
        &OptionLanguage::_toggleArabic,     &OptionLanguage::_toggleChinese,
        &OptionLanguage::_toggleEnglish,    &OptionLanguage::_toggleFrench,
        &OptionLanguage::_toggleGerman,     &OptionLanguage::_toggleIndonesian,
        &OptionLanguage::_toggleItalian,    &OptionLanguage::_toggleJapanese,
        &OptionLanguage::_toggleKorean,     &OptionLanguage::_toggleMalay,
        &OptionLanguage::_togglePortuguise, &OptionLanguage::_toggleRussian,
        &OptionLanguage::_toggleSpanish,    &OptionLanguage::_toggleThai,
        &OptionLanguage::_toggleVietnamese};

namespace {

const char* const kFieldNames[OptionLanguage::kLanguageCount] = {
    "_toggleArabic",     "_toggleChinese", "_toggleEnglish",  "_toggleFrench", "_toggleGerman",
    "_toggleIndonesian", "_toggleItalian", "_toggleJapanese", "_toggleKorean", "_toggleMalay",
    "_togglePortuguise", "_toggleRussian", "_toggleSpanish",  "_toggleThai",   "_toggleVietnamese"};

}  // namespace

void OptionLanguage::Reflect(engine::TypeBuilder<OptionLanguage>& builder) {
    builder.Child("_tGroup", &OptionLanguage::_tGroup, "Languages")
        .Child("_checkBtn", &OptionLanguage::_checkBtn, "CheckBtn")
        .Child("_exitBtn", &OptionLanguage::_exitBtn, "ExitBtn")
        .Child("_titleText", &OptionLanguage::_titleText, "TitleText");
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        builder.Child(kFieldNames[i], kToggles[i], TermsLanguageUI::kPaths[i]);
    }
}

void OptionLanguage::Awake() {
    engine::LinkChildren(*this);
}

void OptionLanguage::OnEnable() {
    if (_exitBtn) {
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    }
    if (_checkBtn) {
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    }
    const LanguageSetting stored = GameData::mySettingData ? GameData::mySettingData->GetLanguage()
                                                           : LanguageSetting::LanguageEnglish;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        if (kLanguages[i] == stored) {
            if (auto& toggle = this->*kToggles[i]) {
                toggle->SetIsOn(true);
            }
        }
    }
    if (_tGroup) {
        _tGroup->allowSwitchOff = false;
    }
}

void OptionLanguage::OnDisable() {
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

void OptionLanguage::SetString() {
    if (_titleText) {
        _titleText->text = LocalManager::GetStr("20101");
    }
}

void OptionLanguage::ClickCheckBtn() {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const auto& toggle = this->*kToggles[i];
        if (toggle && toggle->IsOn()) {
            if (GameData::mySettingData) {
                GameData::mySettingData->SetLanguage(kLanguages[i]);
            }
            break;
        }
    }
    if (auto act = _act) {
        act();
    }
    SetString();
    GetGameObject()->SetActive(false);
}

void OptionLanguage::ClickEngBtn() {
    if (GameData::mySettingData) {
        GameData::mySettingData->SetLanguage(LanguageSetting::LanguageEnglish);
    }
    if (auto act = _act) {
        act();
    }
    SetString();
}

void OptionLanguage::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
