/*
 * Registers the rigid body component and lists its stored settings and velocities for reflection;
 * position and rotation are not among them, since they are read from and written to the object's
 * transform.
 */
#include "engine/scene/Rigidbody.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
    b.Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("constraints", &Rigidbody::constraints)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace engine
