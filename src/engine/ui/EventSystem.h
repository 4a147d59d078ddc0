#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// Pointer events for widgets, once per frame before Update (the pointer phase).
//
// Ray cast: every graphic of every active, enabled canvas whose rectangle holds the point, top
// first (canvases by sorting order then creation, a later canvas on top; within a canvas
// depth-first, later siblings on top). Skipped are graphics with raycastTarget off, disabled
// or on inactive objects, under an enabled canvas group that does not block raycasts, or
// outside the rectangle of an enabled Mask above them. Only the topmost hit counts for events;
// its object and ancestors form the hit chain.
//
// Touch model for the primary pointer: it hovers only while pressed.
//  - Press: enter to every object of the hit chain not yet hovered (innermost first), then down
//    to the nearest object of the chain with a down handler (the selectable widgets, button,
//    toggle, slider, input field and dropdown, are down handlers). That object is the press
//    target (without a down handler: the nearest click handler). The drag target is found
//    apart: the nearest drag handler of the press chain. Selection moves to the nearest select
//    handler.
//  - Held: exit from objects that left the chain, enter to new ones; once the pointer is 10
//    pixels or more from the press position, begin-drag to the drag target, then drag in that
//    frame and every later frame in which the pointer moved.
//  - Release: up to the press target wherever the pointer is; click to it when no drag began
//    and it is the nearest click handler of the release chain; end-drag when a drag began;
//    then exit to every hovered object (innermost first).
// Handlers are found by bubbling: the nearest object of the chain with an enabled, started
// component that takes the event.
class EventSystem final : public EngineModule {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The running engine's event system (nullptr without an engine).
    static EventSystem* Current();

    void PointerPhase() override;

    // All hits at the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
    // The topmost hit at the screen point (invalid when nothing is hit).
    RaycastResult Raycast(glm::vec2 screenPosition) const;

    // While the primary pointer is pressed, held or released in this frame: whether a widget
    // is under it. Otherwise false (a touch pointer does not hover).
    bool IsPointerOverGameObject() const;
    // The same, for the object or one of its descendants being the topmost hit.
    bool IsPointerOver(const GameObject* object) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    // The event data of the current press (empty refs when not pressed).
    const PointerEventData& CurrentPointer() const { return data_; }
    bool IsPressed() const { return pressed_; }

private:
    void Press(glm::vec2 position);
    void Hold(glm::vec2 position);
    void Release(glm::vec2 position);
    // Sends enter/exit so that the hovered set becomes `chain`.
    void UpdateHover(const std::vector<GameObject*>& chain);
    void ExitAll();

    bool pressed_ = false;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;  // innermost first
    Ref<GameObject> selected_;
    glm::vec2 lastPosition_{0.0f};
};

}  // namespace engine
