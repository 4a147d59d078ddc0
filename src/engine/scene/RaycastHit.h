#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a physics ray cast: the collider struck, where (world point and surface normal)
// and how far along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The collider's object and transform, and the rigid body it is attached to (or nullptr).
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

}  // namespace engine
