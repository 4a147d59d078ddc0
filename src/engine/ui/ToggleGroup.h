#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive. Members are the toggles that name this group and are active
// and enabled. Joining the group changes no toggle's state.
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    static void Reflect(TypeBuilder<ToggleGroup>& builder);

    // Whether the last toggle that is on may be turned off.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every member off (also when switching off is not allowed).
    void SetAllTogglesOff(bool sendCallback = true);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the other members off after `toggle` was turned on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Whether `toggle` may be turned off.
    bool MayTurnOff(const Toggle* toggle) const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
