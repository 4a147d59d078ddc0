#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

/// The first-run language picker of the login scene: one toggle per language, the system's
/// language preselected. Check calls back with the first chosen code; exit calls back with the
/// empty code.
class TermsLanguageUI : public engine::Component {
    ENGINE_COMPONENT(TermsLanguageUI)
public:
    static void Reflect(engine::TypeBuilder<TermsLanguageUI>& builder);

    /// The toggles in the order Arabic, Chinese, English, French, German, Indonesian, Italian,
    /// Japanese, Korean, Malay, Portuguese, Russian, Spanish, Thai, Vietnamese.
    static constexpr int kLanguageCount = 15;
    static const std::array<const char*, kLanguageCount> kCodes;

    engine::Ref<engine::ToggleGroup> _tGroup;
    engine::Ref<engine::Toggle> _toggleArabic, _toggleChinese, _toggleEnglish, _toggleFrench,
        _toggleGerman, _toggleIndonesian, _toggleItalian, _toggleJapanese, _toggleKorean,
        _toggleMalay, _togglePortuguise, _toggleRussian, _toggleSpanish, _toggleThai,
        _toggleVietnamese;
    engine::Ref<engine::Button> _checkBtn;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Text> _titleText;
    std::string _languageStr;
    std::function<void(const std::string&)> _act;

    void ClickCheckBtn();
    void ClickExitBtn();
    void SetAction(std::function<void(const std::string&)> act) { _act = std::move(act); }
    void SetString();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
