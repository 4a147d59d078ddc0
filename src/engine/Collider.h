#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/RaycastHit.h"

namespace engine {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Intersects(const Bounds& other) const;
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
    virtual Bounds WorldBounds() const;

    // The nearest point where the ray enters the shape within maxDistance. A ray that starts
    // inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Whether the two world shapes overlap; shapes that only touch count as overlapping.
    static bool Overlap(const Collider& a, const Collider& b);

    // Changes each time the collider is enabled or disabled (its own flag or its object's
    // activity), so that contact pairs remember which enabled spell of the collider they saw.
    std::uint64_t ContactId() const { return contactId_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t contactId_ = 0;
};

}  // namespace engine
