/*
 * Supplies a box collider's world geometry: oriented axes, half extents, enclosing bounds and
 * nearest point, taken from the transform's rotation and scale.
 */
#include "engine/scene/BoxCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>().Field("size", &BoxCollider::size);
}

glm::mat3 BoxCollider::WorldAxes() const {
    return glm::mat3_cast(GetTransform()->Rotation());
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    return glm::abs(size * GetTransform()->LossyScale()) * 0.5f;
}

ColliderShape BoxCollider::ShapeAt(const glm::mat4& world, const glm::quat& rotation,
                                   const glm::vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = glm::vec3(world * glm::vec4(center, 1.0f));
    shape.axes = glm::mat3_cast(rotation);
    // The absolute value keeps half extents non-negative under a mirroring scale: size 2 at scale
    // -3 gives 3.
    shape.half = glm::abs(size * lossyScale) * 0.5f;
    // Sums each axis's reach along the world axes: a square of half extent 1 turned 45 degrees
    // needs about 1.414.
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i)
        e += glm::abs(shape.axes[i]) * shape.half[i];
    shape.bounds = Bounds{shape.center, e};
    return shape;
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& world) const {
    const ColliderShape shape = WorldShape();
    const glm::vec3 d = world - shape.center;
    glm::vec3 p = shape.center;
    // Clamping per axis leaves an inside point where it is and pulls an outside one onto the
    // surface.
    for (int i = 0; i < 3; ++i)
        p += shape.axes[i] * glm::clamp(glm::dot(d, shape.axes[i]), -shape.half[i], shape.half[i]);
    return p;
}

}  // namespace engine
