/*
 * Converts between screen points and points on a rectangle's plane. A screen point becomes a ray,
 * whose crossing with the plane gives the world point; the local conversion and the containment
 * test build on that. With a null camera, screen and world x and y are the same numbers.
 */
#include "engine/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect,
                                                              glm::vec2 screenPoint,
                                                              const Camera* camera,
                                                              glm::vec3& worldPoint) {
    if (!rect)
        return false;
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        // Starts far back so that rectangles at ordinary depths lie ahead: an unrotated one at z 0
        // gives t = 100000.
        ray.origin = {screenPoint.x, screenPoint.y, -1.0e5f};
        ray.direction = {0.0f, 0.0f, 1.0f};
    }
    const glm::vec3 normal = rect->TransformDirection({0.0f, 0.0f, 1.0f});
    const glm::vec3 onPlane = rect->Position();
    const float denom = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would
    // explode.
    if (std::fabs(denom) < 1e-6f)
        return false;
    const float t = glm::dot(onPlane - ray.origin, normal) / denom;
    // The plane is behind the ray's origin; worldPoint keeps its old value.
    if (t < 0.0f)
        return false;
    worldPoint = ray.GetPoint(t);
    if (!camera) {
        // Keep x and y exact: the overlay ray runs straight along z.
        worldPoint.x = screenPoint.x;
        worldPoint.y = screenPoint.y;
    }
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect,
                                                              glm::vec2 screenPoint,
                                                              const Camera* camera,
                                                              glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    localPoint = glm::vec2(rect->InverseTransformPoint(world));
    return true;
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera,
                                                   const glm::vec3& worldPoint) {
    if (!camera)
        return {worldPoint.x, worldPoint.y};
    return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    // The order matters: a null rect or a miss stops here, before rect is dereferenced or the
    // unset local is read.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->GetRect().Contains(local);
}

}  // namespace engine
