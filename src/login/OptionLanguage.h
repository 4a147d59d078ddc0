#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "state/UserSetting.h"

/// The settings window's language popup: the stored language preselected; check stores the
/// first chosen language (reloading the texts and saving) and runs the window's action.
class OptionLanguage : public engine::Component {
    ENGINE_COMPONENT(OptionLanguage)
public:
    static void Reflect(engine::TypeBuilder<OptionLanguage>& builder);

    static constexpr std::size_t kLanguageCount = 15;
    /// The languages of the toggles, in the check order.
    static const std::array<LanguageSetting, kLanguageCount> kLanguages;

    engine::Ref<engine::ToggleGroup> _tGroup;
    engine::Ref<engine::Toggle> _toggleArabic, _toggleChinese, _toggleEnglish, _toggleFrench,
        _toggleGerman, _toggleIndonesian, _toggleItalian, _toggleJapanese, _toggleKorean,
        _toggleMalay, _togglePortuguise, _toggleRussian, _toggleSpanish, _toggleThai,
        _toggleVietnamese;
    engine::Ref<engine::Button> _checkBtn;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Text> _titleText;
    std::function<void()> _act;

    void SetAction(std::function<void()> act) { _act = std::move(act); }
    void ClickCheckBtn();
    void ClickExitBtn();
    void SetString();
    /// Stores English and refreshes the texts; the popup stays open.
    void ClickEngBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
