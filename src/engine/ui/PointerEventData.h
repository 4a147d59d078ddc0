#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// What a pointer handler learns about the primary pointer. Positions are screen pixels.
struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    InputButton button = InputButton::Left;
    // The object that received the press (the down target), while pressed.
    Ref<GameObject> pointerPress;
    // The object the press hit (before looking for a handler).
    Ref<GameObject> rawPointerPress;
    // The object that receives the drag events, once found at the press.
    Ref<GameObject> pointerDrag;
    // The topmost object under the pointer (hovered), if any.
    Ref<GameObject> pointerEnter;
    // True from the begin-drag event until the release.
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

}  // namespace engine
