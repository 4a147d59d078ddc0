#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Base of the interactive widgets. A selectable reacts to the pointer only while it is
// interactable, its enabled canvas groups allow interaction, and it is active and enabled;
// its graphics absorb pointer hits either way.
//
// A selectable handles press and release itself, interactable or not: a press on it makes it
// the press target, so a parent that handles pointer-down (a row with a down trigger) does not
// take the press away from it, and its click, value change or focus happens.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable)
public:
    static void Reflect(TypeBuilder<Selectable>& builder);

    bool interactable = true;
    // The graphic that shows the widget's state (a renderer would tint it).
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace engine
