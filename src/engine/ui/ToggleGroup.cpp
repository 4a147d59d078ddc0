/*
 * Keeps a list of member toggles and makes turning one on turn the others off. Toggles add and
 * remove themselves as they are enabled, disabled or regrouped. Toggle::Set asks MayTurnOff before
 * going off and calls NotifyToggleOn after going on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Empty references are dropped first; the check after it keeps a toggle from being listed
    // twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; }))
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t && t->IsOn())
            out.push_back(t.Get());
    return out;
}

bool ToggleGroup::MayTurnOff(const Toggle* toggle) const {
    if (allowSwitchOff)
        return true;
    // With A and B both on, A may go off because B remains; with A alone on, the answer is false.
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) {
        return t && t.Get() != toggle && t->IsOn();
    });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Loops over a copy, because a callback may enable, disable or regroup a toggle, which changes
    // toggles_ and would invalidate the iteration.
    const auto members = toggles_;
    for (const auto& t : members) {
        Toggle* other = t.Get();
        if (!other || other == toggle || !other->IsOn())
            continue;
        other->isOn_ = false;
        other->UpdateGraphic();
        if (sendCallback)
            other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const auto members = toggles_;
    for (const auto& t : members) {
        Toggle* other = t.Get();
        if (!other || !other->IsOn())
            continue;
        // Toggle::Set would refuse the last one when allowSwitchOff is false, so the state is
        // written directly.
        other->isOn_ = false;
        other->UpdateGraphic();
        if (sendCallback)
            other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
