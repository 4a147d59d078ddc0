#include "engine/scene/Camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {

// Equal bit for bit: a -0 differs from a 0 and a NaN equals only the same NaN, so a memo keyed
// this way hands back exactly what the computation would give.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Property<glm::vec4>(
            "rect", [](const Camera& c) { return c.rect.ToVector(); },
            [](Camera& c, glm::vec4 v) { c.rect = Rect::FromVector(v); })
        .Field("depth", &Camera::depth);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    const Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // World -> camera space with +z forward (left-handed), unit scale.
    const Transform* t = GetTransform();
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();
    ViewMemo& memo = viewMemo_;
    if (memo.made && SameBits(memo.position, position) && SameBits(memo.rotation, rotation))
        return memo.view;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    memo.view = glm::inverse(m);
    memo.position = position;
    memo.rotation = rotation;
    memo.made = true;
    return memo.view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    ProjectionMemo& memo = projectionMemo_;
    if (memo.made && memo.orthographic == orthographic &&
        SameBits(memo.orthographicSize, orthographicSize) &&
        SameBits(memo.fieldOfView, fieldOfView) && SameBits(memo.aspect, aspect) &&
        SameBits(memo.nearClipPlane, nearClipPlane) && SameBits(memo.farClipPlane, farClipPlane))
        return memo.projection;
    if (orthographic) {
        const float hh = orthographicSize, hw = orthographicSize * aspect;
        memo.projection = glm::orthoLH_NO(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
    } else {
        memo.projection =
            glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
    }
    memo.orthographic = orthographic;
    memo.orthographicSize = orthographicSize;
    memo.fieldOfView = fieldOfView;
    memo.aspect = aspect;
    memo.nearClipPlane = nearClipPlane;
    memo.farClipPlane = farClipPlane;
    memo.made = true;
    return memo.projection;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec3 ndc = glm::vec3(clip) / (orthographic ? 1.0f : w);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray's direction has a forward component of 1/cos; scale to reach depth z.
    const float along = glm::dot(ray.direction, GetTransform()->Forward());
    // Depth is measured from the camera, not from the near plane where the ray starts.
    if (orthographic)
        return ray.origin + ray.direction * (screen.z - nearClipPlane);
    return GetTransform()->Position() + ray.direction * (screen.z / (along != 0.0f ? along : 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Rect p = PixelRect();
    const float nx = p.width > 0 ? ((screen.x - p.x) / p.width) * 2.0f - 1.0f : 0.0f;
    const float ny = p.height > 0 ? ((screen.y - p.y) / p.height) * 2.0f - 1.0f : 0.0f;
    const glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 a = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    Ray r;
    r.origin = glm::vec3(a);
    r.direction = glm::normalize(glm::vec3(b) - glm::vec3(a));
    return r;
}

Camera* Camera::Main() {
    // The first in find order of the objects tagged "MainCamera" whose first camera is
    // enabled. Screens ask for it on every frame, so the world's few cameras are looked at
    // instead of every active object; find order only settles a choice between several.
    Camera* best = nullptr;
    Engine::Current().GetWorld().Index().ForEachEnabled<Camera>([&](Camera* c) {
        const GameObject* o = c->GetGameObject();
        if (!o->CompareTag("MainCamera") || !c->Enabled() || !o->ActiveInHierarchy() ||
            o->GetComponent<Camera>() != c)
            return;
        if (best == nullptr || GameObject::FindOrderLess(*c, *best))
            best = c;
    });
    return best;
}

}  // namespace engine
