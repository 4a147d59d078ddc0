#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One pointer hit on a widget. The pointers are valid for the frame in which the hit was made.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 screenPosition{0.0f};
    bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine
