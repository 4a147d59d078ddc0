/*
 * Registers the sphere collider and makes its world shape through the same PlaceShape that callers
 * can use directly.
 */
#include "engine/scene/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>().Field("radius", &SphereCollider::radius);
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(GetTransform()->LossyScale());
    // Signs drop out: radius -0.5 at scale (1, -3, 2) gives 0.5 x 3 = 1.5, as in PlaceShape.
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

ColliderShape SphereCollider::ShapeAt(const glm::mat4& world, const glm::quat&,
                                      const glm::vec3& lossyScale) const {
    ColliderShape shape;
    PlaceShape(shape, world, lossyScale);
    return shape;
}

}  // namespace engine
