#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom left), world space and widget rectangles.
class RectTransformUtility {
public:
    // The point of the rectangle's own space (pivot at the origin) under the screen point,
    // through `camera` (nullptr: an overlay canvas, whose world space is screen pixels). False
    // when the rectangle's plane is not hit (edge-on, or behind the camera).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    // The same as a world point on the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    // The screen point of a world point through `camera` (nullptr: the overlay, x and y as
    // they are).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
    // Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(RectTransform* rect, glm::vec2 screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
