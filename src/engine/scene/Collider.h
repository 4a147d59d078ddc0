#pragma once

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RaycastHit.h"

namespace engine {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Intersects(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.z - o.center.z) <= extents.z + o.extents.z &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

// A collider's shape in world space: what ray casts and contacts test.
struct ColliderShape {
    enum class Kind { None, Sphere, Box };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    float radius = 0.0f;   // a sphere's
    glm::mat3 axes{1.0f};  // a box's unit axes (columns)
    glm::vec3 half{0.0f};  // a box's half extents along them
    Bounds bounds;

    // The nearest point where a ray whose direction has unit length enters the shape within
    // maxDistance (the hit's collider is left as it was). A ray that starts inside misses.
    bool Raycast(const Ray& unitRay, float maxDistance, RaycastHit& hit) const;
    // The same test giving only the distance (a sphere's test is inline: ray casts over many
    // colliders make it once per collider, and the point and normal only for the nearest).
    bool EnterDistance(const Ray& unitRay, float maxDistance, float& distance) const {
        if (kind != Kind::Sphere) {
            RaycastHit hit;
            if (!Raycast(unitRay, maxDistance, hit))
                return false;
            distance = hit.distance;
            return true;
        }
        if (radius <= 0.0f)
            return false;
        const glm::vec3 oc = unitRay.origin - center;
        const float b = glm::dot(oc, unitRay.direction);
        const float cc = glm::dot(oc, oc) - radius * radius;
        if (cc < 0.0f)
            return false;  // starts inside
        const float disc = b * b - cc;
        if (disc < 0.0f)
            return false;
        const float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > maxDistance)
            return false;
        distance = t;
        return true;
    }
    // Whether two shapes overlap; shapes that only touch count as overlapping.
    static bool Overlap(const ColliderShape& a, const ColliderShape& b);
    /// Overlap of two spheres (inline: contact steps test mostly spheres).
    static bool SpheresOverlap(const ColliderShape& a, const ColliderShape& b) {
        const glm::vec3 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
};

// Base of the collision shapes. A collider takes part in contacts and ray casts while it is
// enabled and its object is active in hierarchy; its layer is its object's layer. `center` is
// in the object's local space; the world shape follows the object's world position, rotation
// and scale.
class Collider : public Component {
    ENGINE_COMPONENT(Collider)
public:
    static void Reflect(TypeBuilder<Collider>& builder);

    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // The rigid body on this object, else on the nearest ancestor; nullptr when there is none.
    Rigidbody* AttachedRigidbody() const;
    // The world centre of the shape.
    glm::vec3 WorldCenter() const;
    Bounds WorldBounds() const { return WorldShape().bounds; }
    // The shape where the object is now.
    ColliderShape WorldShape() const;
    // The shape for an object at this world pose (matrix, rotation and lossy scale): the
    // collider's own fields applied to a pose that physics may have cached.
    virtual ColliderShape ShapeAt(const glm::mat4& world, const glm::quat& rotation,
                                  const glm::vec3& lossyScale) const;

    // The nearest point where the ray enters the shape within maxDistance. A ray that starts
    // inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Whether the two world shapes overlap; shapes that only touch count as overlapping.
    static bool Overlap(const Collider& a, const Collider& b);

    // Changes each time the collider is enabled or disabled (its own flag or its object's
    // activity), so that contact pairs remember which enabled spell of the collider they saw.
    std::uint64_t ContactId() const { return contactId_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    std::uint64_t contactId_ = 0;
    // Physics' memo of AttachedRigidbody(), valid while its stamp is physics' current one
    // (no parent, layer or rigid body changed since it was read).
    Rigidbody* physicsBody_ = nullptr;
    std::uint64_t physicsBodyStamp_ = 0;
    /// Physics' memo of the collider's place in the last contact step's sweep order, valid while
    /// its stamp is physics' current sweep stamp: when the colliders change, the sweep starts from
    /// last step's order, which is nearly sorted (any order sorts to the same one, this is only the
    /// short way there).
    std::uint32_t physicsSweepRank_ = 0;
    std::uint64_t physicsSweepStamp_ = 0;
};

}  // namespace engine
