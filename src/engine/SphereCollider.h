#pragma once

#include "engine/Collider.h"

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
};

}  // namespace engine
