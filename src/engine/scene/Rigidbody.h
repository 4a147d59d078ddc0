#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"

namespace engine {

// Bit flags, combinable (FreezePositionY | FreezeRotation == 116).
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1, Extrapolate = 2 };

// A body that makes its colliders (and those of its children) take part in first contacts.
// It never integrates or resolves anything: gravity, velocity, drag, mass, constraints and
// interpolation are stored values only. Its position and rotation are the object's world
// position and rotation, read and written at once.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    static void Reflect(TypeBuilder<Rigidbody>& builder);

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    int constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    glm::vec3 Position() const { return GetTransform()->Position(); }
    void SetPosition(const glm::vec3& world) { GetTransform()->SetPosition(world); }
    glm::quat Rotation() const { return GetTransform()->Rotation(); }
    void SetRotation(const glm::quat& world) { GetTransform()->SetRotation(world); }
    // The same as setting the position / rotation: the move takes effect at once.
    void MovePosition(const glm::vec3& world) { SetPosition(world); }
    void MoveRotation(const glm::quat& world) { SetRotation(world); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyInterpolation, None, Interpolate, Extrapolate);
