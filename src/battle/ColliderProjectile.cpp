/*
 * Sets up a piercing shot and turns its contacts into skill hits. Set-up clears the count, sizes
 * the collider and stores the limit; collision and trigger callbacks then meet in OnContact. Owner
 * and skill are looked up again at each contact, so a shot whose owner is gone affects nothing.
 */
#include "battle/ColliderProjectile.h"

#include "battle/BattleManager.h"
#include "battle/SkillAbilityGroup.h"
#include "battle/Unit.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Rigidbody.h"

ENGINE_REGISTER_COMPONENT(ColliderProjectile);

void ColliderProjectile::SetProjectile(int Type, engine::GameObject* Parent,
                                       engine::GameObject* Target, float BulletSpeed,
                                       float ApplyRange) {
    // Cleared ahead of the early return, so a reused object never carries contacts over from its
    // last flight.
    LimitApplyCount = 0;
    Projectile::SetProjectile(Type, Parent, Target, BulletSpeed, ApplyRange);
    if (Ended())
        return;
    // Its object may be a kept bullet whose projectile has run before: it must start flying
    // in the next frame, as a projectile added now does.
    HoldThisFrame();
    engine::SphereCollider* collider = BulletCollider.Get();
    if (collider == nullptr) {
        collider = GetComponentInChildren<engine::SphereCollider>(true);
        if (collider == nullptr)
            collider = GetGameObject()->AddComponent<engine::SphereCollider>();
        BulletCollider = collider;
        // Stored only when the collider is first found; read on a later flight, it could be a
        // radius already sized to a skill.
        freshRadius_ = collider->radius;
    }
    // A skillRange of 15 gives a radius of 1.5. Without an owner or a skill, the stored radius and
    // a limit of 0 apply.
    const Unit* owner = Owner.Get();
    const UnitSkill* skill =
        owner ? owner->Skill(static_cast<ZUG::eSkillSlotType>(ProjectileSkillType)) : nullptr;
    // A bullet used again starts from the radius it was made with, as a new one would.
    collider->radius = skill != nullptr ? skill->skillRange * 0.1f : freshRadius_;
    if (GetComponent<engine::Rigidbody>() == nullptr)
        GetGameObject()->AddComponent<engine::Rigidbody>();
    ApplyCount = skill ? skill->targetCount : 0;
}

void ColliderProjectile::OnStraightArrival() {
    EndFlight();
}

void ColliderProjectile::OnCollisionEnter(engine::Collision& collision) {
    OnContact(collision.gameObject);
}

void ColliderProjectile::OnTriggerEnter(engine::Collider& other) {
    OnContact(other.GetGameObject());
}

void ColliderProjectile::OnContact(engine::GameObject* touched) {
    // The count is tested before it rises: with ApplyCount 2, contacts pass at counts 0, 1 and 2,
    // and the fourth is refused at 3.
    if (Ended() || (ApplyCount != 0 && LimitApplyCount > ApplyCount))
        return;
    Unit* owner = Owner.Get();
    const UnitSkill* skill =
        owner ? owner->Skill(static_cast<ZUG::eSkillSlotType>(ProjectileSkillType)) : nullptr;
    if (skill == nullptr || touched == nullptr)
        return;
    Unit* unit = touched->GetComponent<Unit>();
    // The touched collider may sit on a child object, so the rigid body above it leads to the
    // unit.
    if (unit == nullptr)
        if (const engine::Rigidbody* body = touched->GetComponentInParent<engine::Rigidbody>())
            unit = body->GetGameObject()->GetComponent<Unit>();
    if (unit == nullptr)
        return;
    BattleManager* battle = BattleManager::GetInstance();
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    for (const SkillAbilityGroup& group : SkillAbilityGroup::Of(*skill)) {
        if (battle->CheckColliderBulletTarget(this, unit, static_cast<float>(group.distinguish)))
            skills->ApplySkillAbility(owner, unit, ProjectileSkillType, group.valueType,
                                      group.maxTime, group.value, group.variation, group.ability);
    }
    // Counts contacts, not units: a unit touched twice uses up two.
    LimitApplyCount += 1;
}
