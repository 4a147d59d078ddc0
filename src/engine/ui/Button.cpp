/*
 * Sends pointer clicks and presses from code through one check before the listeners of onClick
 * run.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& b) {
    b.Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

}  // namespace engine
