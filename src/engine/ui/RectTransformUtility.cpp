#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/TeardownHook.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The last world matrix inverted and its inverse. Widgets that follow the world all map their
// screen points into one parent rectangle that rarely moves; while its world matrix is the same
// to the bit (so -0 and NaN are told apart), so is the inverse, and any change makes it again.
struct InverseMemo {
    bool made = false;
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
};
InverseMemo g_inverse;
const TeardownHook kForgetInverse([] { g_inverse = InverseMemo{}; });

const glm::mat4& InverseOf(const glm::mat4& world) {
    if (!g_inverse.made || std::memcmp(&g_inverse.world, &world, sizeof(glm::mat4)) != 0) {
        g_inverse.inverse = glm::inverse(world);
        g_inverse.world = world;
        g_inverse.made = true;
    }
    return g_inverse.inverse;
}

// Where the screen point's ray meets the plane through `onPlane` with normal `normal`.
bool HitPlane(glm::vec2 screenPoint, const Camera* camera, const glm::vec3& normal,
              const glm::vec3& onPlane, glm::vec3& worldPoint) {
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        ray.origin = {screenPoint.x, screenPoint.y, -1.0e5f};
        ray.direction = {0.0f, 0.0f, 1.0f};
    }
    const float denom = glm::dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f)
        return false;
    const float t = glm::dot(onPlane - ray.origin, normal) / denom;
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

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect,
                                                              glm::vec2 screenPoint,
                                                              const Camera* camera,
                                                              glm::vec3& worldPoint) {
    if (!rect)
        return false;
    return HitPlane(screenPoint, camera, rect->TransformDirection({0.0f, 0.0f, 1.0f}),
                    rect->Position(), worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect,
                                                              glm::vec2 screenPoint,
                                                              const Camera* camera,
                                                              glm::vec2& localPoint) {
    if (!rect)
        return false;
    // The world matrix and rotation in one read (each read brings the widgets up to date):
    // the normal is the rotation's forward as TransformDirection makes it, and the local point
    // comes through the world matrix's inverse as InverseTransformPoint makes it.
    glm::mat4 world;
    glm::quat rotation;
    glm::vec3 lossyScale;
    rect->WorldPose(world, rotation, lossyScale);
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 hit;
    if (!HitPlane(screenPoint, camera, rotation * forward, rect->Position(), hit))
        return false;
    localPoint = glm::vec2(InverseOf(world) * glm::vec4(hit, 1.0f));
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
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect->GetRect().Contains(local);
}

}  // namespace engine
