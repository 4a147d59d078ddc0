#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it (when interactable). Setting the state fires
// onValueChanged only when the state changes; SetIsOnWithoutNotify never fires it (in either
// form, a group's other toggles that are turned off do not fire either when the turning on was
// without notify). In a group: turning one on turns the others of the group off; turning off
// the only one that is on is refused unless the group allows switching off.
// The graphic (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    static void Reflect(TypeBuilder<Toggle>& builder);

    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    // Moves the toggle to another group (nullptr: none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
