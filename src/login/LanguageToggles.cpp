/*
 * Preselects a toggle, reads the choice back and clears the set. The entries point at the owner's
 * own references, so each call sees their current values.
 */
#include "login/LanguageToggles.h"

void LanguageToggles::Enable(const engine::Ref<engine::ToggleGroup>& group,
                             std::optional<std::size_t> chosen) const {
    // An index of 15 or more selects nothing, just like an empty one.
    if (chosen && *chosen < kCount) {
        if (auto& toggle = *toggles_[*chosen]) {
            toggle->SetIsOn(true);
        }
    }
    if (group) {
        group->allowSwitchOff = false;
    }
}

void LanguageToggles::Disable(const engine::Ref<engine::ToggleGroup>& group) const {
    if (group) {
        group->allowSwitchOff = true;
    }
    for (auto* toggle : toggles_) {
        if (*toggle) {
            (*toggle)->SetIsOnWithoutNotify(false);
        }
    }
}

std::optional<std::size_t> LanguageToggles::Chosen() const {
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto& toggle = *toggles_[i];
        if (toggle && toggle->IsOn()) {
            return i;
        }
    }
    return std::nullopt;
}
