/*
 * Gives the box shape its world geometry: unit axes from the rotation, half extents from size and
 * scale, and a centre from the base class. The bounds, closest point and ray cast are built on
 * these three, and the overlap tests in Collider use them too.
 */
#include "engine/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size);
}

glm::mat3 BoxCollider::WorldAxes() const {
    return glm::mat3_cast(GetTransform()->Rotation());
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    // The absolute value keeps half extents from going negative under a mirroring scale: size 2 at
    // scale -3 gives 3.
    return glm::abs(size * GetTransform()->LossyScale()) * 0.5f;
}

Bounds BoxCollider::WorldBounds() const {
    const glm::mat3 axes = WorldAxes();
    const glm::vec3 h = WorldHalfExtents();
    glm::vec3 e(0.0f);
    // Each turned axis adds its reach along x, y and z. A box with half extents of 1 turned 45
    // degrees about y reaches about 0.707 + 0.707 = 1.414 along x and z, and still 1 along y.
    for (int i = 0; i < 3; ++i)
        e += glm::abs(axes[i]) * h[i];
    return Bounds{WorldCenter(), e};
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& world) const {
    const glm::mat3 axes = WorldAxes();
    const glm::vec3 h = WorldHalfExtents();
    const glm::vec3 c = WorldCenter();
    const glm::vec3 d = world - c;
    glm::vec3 p = c;
    // Clamping the offset along each box axis leaves a point inside the box where it is, so its
    // distance to the box is zero.
    for (int i = 0; i < 3; ++i)
        p += axes[i] * glm::clamp(glm::dot(d, axes[i]), -h[i], h[i]);
    return p;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(ray.direction);
    if (len <= 0.0f)
        return false;
    // With a unit direction, the ray parameters below are world distances and can be compared with
    // maxDistance.
    const glm::vec3 dw = ray.direction / len;
    const glm::mat3 axes = WorldAxes();
    const glm::vec3 h = WorldHalfExtents();
    const glm::vec3 rel = ray.origin - WorldCenter();
    // The ray in the box's own frame (unit axes, half extents h).
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int face = -1;
    float faceSign = 0.0f;
    // Intersects the ray with three slabs: tMin is the latest entry, tMax the earliest exit. From
    // x = -5 along +x towards a box of half extent 1 at the origin, the x slab gives 4 and 6, so
    // the hit is at distance 4.
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axes[i]);
        const float d = glm::dot(dw, axes[i]);
        // A ray parallel to the slab never crosses its planes, and dividing by d would blow up; it
        // misses if it runs outside the slab, otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > h[i])
                return false;
            continue;
        }
        float t1 = (-h[i] - o) / d;
        float t2 = (h[i] - o) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > tMin) {
            tMin = t1;
            face = i;
            // A ray moving along +axis enters through the negative face, so the normal points back
            // against it.
            faceSign = d > 0 ? -1.0f : 1.0f;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return false;
    }
    if (face < 0 || tMin < 0.0f || tMin > maxDistance)
        return false;  // parallel inside every slab, starts inside, behind, or too far
    // The hit is written only from here on, so a miss leaves the caller's value unchanged.
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tMin;
    hit.point = ray.origin + dw * tMin;
    hit.normal = axes[face] * faceSign;
    return true;
}

}  // namespace engine
