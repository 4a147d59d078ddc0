#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: a click (see EventSystem) invokes onClick when the button is interactable, active
// and enabled. A non-interactable button still takes the click, so it does not reach a parent.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    static void Reflect(TypeBuilder<Button>& builder);

    // Listeners are code only: onClick.AddListener(...), RemoveListener(id),
    // RemoveAllListeners().
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does, for code that presses the button itself.
    void Press();
};

}  // namespace engine
