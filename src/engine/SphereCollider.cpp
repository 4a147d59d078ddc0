/*
 * Gives a sphere its world radius, its bounds and a ray test, all built on the same WorldCenter
 * and WorldRadius.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(GetTransform()->LossyScale());
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
    return Bounds{WorldCenter(), glm::vec3(WorldRadius())};
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(ray.direction);
    const float r = WorldRadius();
    if (len <= 0.0f || r <= 0.0f)
        return false;
    const glm::vec3 d = ray.direction / len;
    const glm::vec3 c = WorldCenter();
    const glm::vec3 oc = ray.origin - c;
    // With d of unit length, the distance t solves t*t + 2*b*t + cc = 0, so the roots are -b plus
    // or minus sqrt(b*b - cc).
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0.0f)
        return false;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0.0f)
        return false;
    // The smaller root is the entry point. From 5 units in front of a sphere of radius 1: b = -5,
    // cc = 24, disc = 1, t = 4. A negative t puts the sphere behind the origin.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance)
        return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.origin + d * t;
    hit.normal = (hit.point - c) / r;
    return true;
}

}  // namespace engine
