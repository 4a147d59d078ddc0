#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

/// The fifteen language toggles shared by the language pickers (the first-run one and the
/// settings window's popup), in the order Arabic, Chinese, English, French, German, Indonesian,
/// Italian, Japanese, Korean, Malay, Portuguese, Russian, Spanish, Thai, Vietnamese. Both pickers
/// name their toggle fields alike, so one view over an owner's fields serves either.
class LanguageToggles {
public:
    static constexpr std::size_t kCount = 15;
    /// The owner's toggle field names, as the prefab documents bind them.
    static constexpr std::array<const char*, kCount> kFieldNames = {
        "_toggleArabic",  "_toggleChinese",    "_toggleEnglish",    "_toggleFrench",
        "_toggleGerman",  "_toggleIndonesian", "_toggleItalian",    "_toggleJapanese",
        "_toggleKorean",  "_toggleMalay",      "_togglePortuguise", "_toggleRussian",
        "_toggleSpanish", "_toggleThai",       "_toggleVietnamese"};
    /// The toggles' child paths below the picker.
    static constexpr std::array<const char*, kCount> kPaths = {
        "Languages/Arabic",  "Languages/Chinese",    "Languages/English",    "Languages/French",
        "Languages/German",  "Languages/Indonesian", "Languages/Italian",    "Languages/Japanese",
        "Languages/Korean",  "Languages/Malay",      "Languages/Portuguise", "Languages/Russian",
        "Languages/Spanish", "Languages/Thai",       "Languages/Vietnamese"};

    /// The owner's toggle fields in the order above.
    template <class Owner>
    static constexpr std::array<engine::Ref<engine::Toggle> Owner::*, kCount> Members() {
        return {&Owner::_toggleArabic,  &Owner::_toggleChinese,    &Owner::_toggleEnglish,
                &Owner::_toggleFrench,  &Owner::_toggleGerman,     &Owner::_toggleIndonesian,
                &Owner::_toggleItalian, &Owner::_toggleJapanese,   &Owner::_toggleKorean,
                &Owner::_toggleMalay,   &Owner::_togglePortuguise, &Owner::_toggleRussian,
                &Owner::_toggleSpanish, &Owner::_toggleThai,       &Owner::_toggleVietnamese};
    }

    /// Declares the owner's toggle fields as children at kPaths.
    template <class Owner>
    static void Reflect(engine::TypeBuilder<Owner>& builder) {
        const auto members = Members<Owner>();
        for (std::size_t i = 0; i < kCount; ++i) {
            builder.Child(kFieldNames[i], members[i], kPaths[i]);
        }
    }

    /// A view over the toggle fields of `owner`, which must outlive it.
    template <class Owner>
    explicit LanguageToggles(Owner& owner) {
        const auto members = Members<Owner>();
        for (std::size_t i = 0; i < kCount; ++i) {
            toggles_[i] = &(owner.*members[i]);
        }
    }

    /// Turns on the toggle at `chosen` (none when empty), then keeps the group from switching
    /// every toggle off.
    void Enable(const engine::Ref<engine::ToggleGroup>& group,
                std::optional<std::size_t> chosen) const;
    /// Lets the group switch off and clears every toggle without notifying, so the next opening
    /// starts from its own preselection.
    void Disable(const engine::Ref<engine::ToggleGroup>& group) const;
    /// The index of the first toggle that is on; empty when none is.
    std::optional<std::size_t> Chosen() const;

private:
    std::array<engine::Ref<engine::Toggle>*, kCount> toggles_{};
};
