#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a component hears about a non-trigger first contact: the other side of the pair.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the rigid body the other collider is attached to, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

// A mix-in for components that want first-contact callbacks. The physics module delivers them
// to every enabled component implementing it on the collider's object and, when the collider
// belongs to a rigid body further up the hierarchy, on the rigid body's object as well.
//   class Unit : public engine::Component, public engine::ContactListener { ... };
class ContactListener {
public:
    virtual ~ContactListener() = default;
    // A pair in which at least one collider is a trigger started to overlap.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // A pair of two solid colliders started to overlap.
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
};

}  // namespace engine
