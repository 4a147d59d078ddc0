/*
 * Keeps an on/off state and sends changes through Set, which lets the group refuse a switch-off,
 * shows the new state, has the group turn the others off and only then fires the event. Enabling
 * registers the toggle with its group and disabling unregisters it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Property<Ref<ToggleGroup>>(
            "group", [](const Toggle& t) { return t.group_; },
            [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.Get()); })
        .Property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn_; },
            [](Toggle& t, bool on) {
                // Written directly instead of through Set, so assigning the property neither fires
                // onValueChanged nor lets the group refuse it.
                t.isOn_ = on;
                t.UpdateGraphic();
            });
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group)
        return;
    // An inactive toggle is not registered, so it has nothing to leave; OnEnable joins the new
    // group later.
    if (ToggleGroup* old = group_.Get(); old && IsActiveAndEnabled())
        old->UnregisterToggle(this);
    group_ = group;
    if (group && IsActiveAndEnabled())
        group->RegisterToggle(this);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get())
        g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get())
        g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    ToggleGroup* g = group_.Get();
    if (!on && g && !g->MayTurnOff(this))
        return;
    // Stored before anyone is told, so a handler that calls IsOn reads the new value.
    isOn_ = on;
    UpdateGraphic();
    if (on && g)
        g->NotifyToggleOn(this, notify);
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.Get())
        gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn_);
}

}  // namespace engine
