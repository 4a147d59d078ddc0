#pragma once

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/scene/Collider.h"

namespace engine {

// A sphere around `center`. World radius = radius x the largest absolute axis of the object's
// world scale.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    static void Reflect(TypeBuilder<SphereCollider>& builder);

    float radius = 0.5f;

    float WorldRadius() const;
    ColliderShape ShapeAt(const glm::mat4& world, const glm::quat& rotation,
                          const glm::vec3& lossyScale) const override;
    /// ShapeAt into a shape made by this collider before (or a new one): sets its kind, centre,
    /// radius and bounds (a sphere's axes and half extents stay as a new shape has them). Physics
    /// makes every sphere's shape at every step this way, without a call or a copy.
    void PlaceShape(ColliderShape& shape, const glm::mat4& world,
                    const glm::vec3& lossyScale) const {
        PlaceShape(shape, glm::vec3(world * glm::vec4(center, 1.0f)), lossyScale);
    }
    /// The same with the world centre already made (world x (`center`, 1)).
    void PlaceShape(ColliderShape& shape, const glm::vec3& worldCenter,
                    const glm::vec3& lossyScale) const {
        const glm::vec3 s = glm::abs(lossyScale);
        shape.kind = ColliderShape::Kind::Sphere;
        shape.center = worldCenter;
        // The largest axis, compared as std::max({x, y, z}) compares them.
        shape.radius = std::fabs(radius) * std::max(std::max(s.x, s.y), s.z);
        shape.bounds = Bounds{shape.center, glm::vec3(shape.radius)};
    }
};

}  // namespace engine
