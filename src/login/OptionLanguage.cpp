/*
 * Lets the player pick one of fifteen languages and stores the choice. OnEnable turns the stored
 * language into a toggle index, and ClickCheckBtn turns the chosen index back into a language,
 * both through kLanguages. The owner's action lasts for one opening only, since OnDisable clears
 * it, so it has to be set again each time the popup is shown.
 */
#include "login/OptionLanguage.h"

#include <optional>

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/LanguageToggles.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(OptionLanguage);

namespace {

// The Thai toggle's label takes the Thai font whatever the interface language, so that its
// name reads in its own script.
void ThaiLabelFont(const engine::Ref<engine::Toggle>& thai) {
    LobbyHub* hub = LobbyHub::Find();
    engine::GameObject* label = thai ? thai->GetGameObject()->FindChild("Label") : nullptr;
    if (hub != nullptr && label != nullptr) {
        hub->ChangeOneFontToThai(label->GetComponent<engine::Text>());
    }
}

void ResetLobbyTexts() {
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OnLanguageReset();
    }
}

}  // namespace

// An entry's position is the index of its toggle: Korean, for example, is index 8. Reordering this
// table without the toggles would store the wrong language.
const std::array<LanguageSetting, OptionLanguage::kLanguageCount> OptionLanguage::kLanguages = {
    LanguageSetting::LanguageArabic,     LanguageSetting::LanguageChinese,
    LanguageSetting::LanguageEnglish,    LanguageSetting::LanguageFrench,
    LanguageSetting::LanguageGermen,     LanguageSetting::LanguageIndonesian,
    LanguageSetting::LanguageItalian,    LanguageSetting::LanguageJapanese,
    LanguageSetting::LanguageKorean,     LanguageSetting::LanguageMalay,
    LanguageSetting::LanguagePortuguese, LanguageSetting::LanguageRussian,
    LanguageSetting::LanguageSpanish,    LanguageSetting::LanguageThai,
    LanguageSetting::LanguageVietnamese};

// Checks only that the lengths agree; the order has to be kept by hand.
static_assert(OptionLanguage::kLanguageCount == LanguageToggles::kCount);

void OptionLanguage::Reflect(engine::TypeBuilder<OptionLanguage>& builder) {
    builder.Child("_tGroup", &OptionLanguage::_tGroup, "Languages")
        .Child("_checkBtn", &OptionLanguage::_checkBtn, "CheckBtn")
        .Child("_exitBtn", &OptionLanguage::_exitBtn, "ExitBtn")
        .Child("_titleText", &OptionLanguage::_titleText, "TitleText");
    LanguageToggles::Reflect(builder);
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
    // Stays empty when the stored language is not in the table, so no index is passed for
    // preselection.
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        if (kLanguages[i] == stored) {
            chosen = i;
        }
    }
    LanguageToggles(*this).Enable(_tGroup, chosen);
    ThaiLabelFont(_toggleThai);
}

void OptionLanguage::OnDisable() {
    // Drops the action, so one set for this opening cannot run in a later one.
    _act = nullptr;
    LanguageToggles(*this).Disable(_tGroup);
}

void OptionLanguage::SetString() {
    if (_titleText) {
        _titleText->text = LocalManager::GetStr("20101");
    }
}

void OptionLanguage::ClickCheckBtn() {
    // With no toggle chosen the stored language is left alone, but the action, the refresh and the
    // closing still happen.
    if (const auto chosen = LanguageToggles(*this).Chosen()) {
        if (GameData::mySettingData) {
            GameData::mySettingData->SetLanguage(kLanguages[*chosen]);
        }
    }
    // Calls a copy, so the running function survives even if it replaces or clears _act. It comes
    // after SetLanguage so that the action reads texts in the new language.
    if (auto act = _act) {
        act();
    }
    SetString();
    ResetLobbyTexts();
    ThaiLabelFont(_toggleThai);
    // Closing comes last because OnDisable clears the action and disables the toggles.
    GetGameObject()->SetActive(false);
}

void OptionLanguage::ClickEngBtn() {
    if (GameData::mySettingData) {
        GameData::mySettingData->SetLanguage(LanguageSetting::LanguageEnglish);
    }
    // The action is kept afterwards, since the popup is not disabled here.
    if (auto act = _act) {
        act();
    }
    SetString();
    ResetLobbyTexts();
}

void OptionLanguage::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
