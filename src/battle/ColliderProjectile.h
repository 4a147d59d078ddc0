#pragma once

#include "battle/Projectile.h"
#include "engine/core/Ref.h"
#include "engine/scene/ContactListener.h"
#include "engine/scene/SphereCollider.h"

/// A skill's piercing projectile: it always flies straight and applies its skill's abilities to
/// each unit its collider touches on the way (only that unit; each group where the unit is of
/// the side the group reaches), up to a contact limit; at its end point it ends without a hit.
class ColliderProjectile : public Projectile, public engine::ContactListener {
    ENGINE_COMPONENT(ColliderProjectile)
public:
    /// The base set-up, then the sphere collider (the object's or a child's, else a new one)
    /// sized to the skill's range x 0.1, a rigid body when the object has none, and the contact
    /// limit from the skill's target count.
    void SetProjectile(int Type, engine::GameObject* Parent, engine::GameObject* Target,
                       float BulletSpeed, float ApplyRange) override;
    /// One contact: nothing once more than ApplyCount contacts were counted (ApplyCount 0: no
    /// limit), so up to ApplyCount + 1 units are affected; nothing for an object without a unit;
    /// otherwise each group whose side fits is applied to the touched unit, and the contact
    /// counts whether or not one did.
    void OnContact(engine::GameObject* touched);

    engine::Ref<engine::SphereCollider> BulletCollider;
    /// The contact limit: the skill's targetCount; 0 = no limit.
    int ApplyCount = 0;
    /// Contacts counted so far.
    int LimitApplyCount = 0;

protected:
    /// At its end point the projectile ends without a hit.
    void OnStraightArrival() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// The collider's radius before the first set-up changed it.
    float freshRadius_ = 0.0f;
};
