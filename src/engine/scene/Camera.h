#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking along its transform's forward (+z). Perspective (vertical field of view in
// degrees) or orthographic (half height in world units). The normalised viewport rectangle
// (x, y, width, height; default 0, 0, 1, 1) of the screen sets its pixel rectangle and aspect.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    static void Reflect(TypeBuilder<Camera>& builder);

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // The viewport: a fraction of the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    int depth = 0;

    float Aspect() const;
    // The viewport in pixels.
    Rect PixelRect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Pixels (origin bottom left); z is the distance in front of the camera along its forward
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a screen point with z the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The enabled camera tagged "MainCamera" on an active object, or nullptr.
    static Camera* Main();

private:
    // The last view and projection matrices with the exact values they were made from. Widgets
    // that follow the world project many points a frame through a camera that rarely moves;
    // while those values are the same to the bit, so are the matrices, and a moved or changed
    // camera simply makes them again.
    struct ViewMemo {
        bool made = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 view{1.0f};
    };
    struct ProjectionMemo {
        bool made = false;
        bool orthographic = false;
        float orthographicSize = 0.0f, fieldOfView = 0.0f, aspect = 0.0f;
        float nearClipPlane = 0.0f, farClipPlane = 0.0f;
        glm::mat4 projection{1.0f};
    };
    mutable ViewMemo viewMemo_;
    mutable ProjectionMemo projectionMemo_;
};

}  // namespace engine
