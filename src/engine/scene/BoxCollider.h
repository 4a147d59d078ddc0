#pragma once

#include <glm/mat3x3.hpp>

#include "engine/scene/Collider.h"

namespace engine {

// A box of `size` around `center`, turned by the object's world rotation and stretched by its
// world scale.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    static void Reflect(TypeBuilder<BoxCollider>& builder);

    glm::vec3 size{1.0f};

    // The world box: unit axes (columns) and half extents along them.
    glm::mat3 WorldAxes() const;
    glm::vec3 WorldHalfExtents() const;
    ColliderShape ShapeAt(const glm::mat4& world, const glm::quat& rotation,
                          const glm::vec3& lossyScale) const override;
    // The point of the box nearest to a world point (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& world) const;
};

}  // namespace engine
