/*
 * Runs a unit's attack cycle of decide, swing, fire and rest. While normalAttackChecker is set,
 * UpdateState passes to StartNormalSKill, which either leaves for another state or calls Swing;
 * Swing arms normalSkillFrameEvent, and a later frame inside the clip's window calls FireSwing,
 * which disarms it. The late step holds the unit at the Attackstartpos stored on entry. All
 * progress is kept in the Unit, because the state instance is shared.
 */
#include "battle/State_NormalSkill.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/AnimationController.h"
#include "battle/BattleManager.h"
#include "battle/EffectManager.h"
#include "battle/Projectile.h"
#include "battle/ProjectilePool.h"
#include "battle/SkillCast.h"
#include "battle/State_ActiveSkill.h"
#include "battle/State_AutoSkill.h"
#include "battle/State_Idle.h"
#include "battle/State_Move.h"
#include "battle/State_PassiveSkill.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"
#include "enums/UnitEnums.h"
#include "services/SoundManager.h"
#include "tables/UnitSkillData.h"

namespace {

// Swing starts the clip under this name and UpdateState tests its progress by the same name, so
// the two must match.
constexpr const char* kAttack = "Attack";

// Without an animation controller the clip never counts as ended, so a unit that has lost its
// target stays in this state.
bool SkillClipEnded(const Unit& unit) {
    const AnimationController* animation = unit.AniController();
    return animation != nullptr && animation->AnimationEnd();
}

}  // namespace

State_NormalSkill* State_NormalSkill::Instance() {
    static State_NormalSkill instance;
    return &instance;
}

void State_NormalSkill::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::NormalSkill);
    if (Owner->targetUnit)
        Owner->attackCollExitTartget = false;
    // LookAtTarget puts the unit back at this point every late step; a stale value would pull it
    // to where an earlier attack began.
    Owner->Attackstartpos = Owner->Position();
}

void State_NormalSkill::UpdateState(Unit* Owner) {
    const Unit* target = Owner->targetUnit.Get();
    if (target == nullptr) {
        // With the target gone, a running clip is allowed to finish first. Then a unit whose
        // attack is ready searches for a new target, while one still cooling down rests in "Idle"
        // without leaving this state, unless the battle has ended.
        if (Owner->normalAttackChecker) {
            if (SkillClipEnded(*Owner))
                Owner->ChangeState(State_SeachTarget::Instance());
            return;
        }
        if (!SkillClipEnded(*Owner))
            return;
        if (BattleManager::GetInstance()->BattleState != ZUG::eBattleState::BattleEnd)
            Owner->ChangeAnimation("Idle", 0.3f, false);
        else
            Owner->ChangeState(State_Idle::Instance());
        return;
    }
    const float distance = glm::distance(Owner->Position(), target->Position());
    // A frame that decides does not also fire: the return skips the clip tests below.
    if (Owner->normalAttackChecker) {
        Owner->checkAttackSpeed = true;
        StartNormalSKill(Owner, distance);
        return;
    }
    if (SkillCast::Ended(*Owner, kAttack)) {
        Owner->ChangeAnimation("Idle", 0.3f, false);
        return;
    }
    // Several frames can fall between 0.4 and 0.5 of the clip; the armed flag lets only the first
    // of them fire.
    if (Owner->normalSkillFrameEvent && SkillCast::InWindow(*Owner, kAttack, 0.4f, 0.5f))
        FireSwing(Owner);
}

void State_NormalSkill::FireSwing(Unit* Owner) {
    const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::NormalSlot);
    const auto attackType = static_cast<ZUG::eUnitAttackRangeType>(Owner->myUnitData.attackType);
    // The attack type picks how the hit is delivered. With any other type nothing is hit, but the
    // sound still plays and the flag is still cleared.
    if (attackType == ZUG::eUnitAttackRangeType::RangeAttack) {
        Createbullet(Owner);
    } else if (attackType == ZUG::eUnitAttackRangeType::MeleeAttack) {
        if (Unit* target = Owner->targetUnit.Get()) {
            // A target that dies from this hit is destroyed only at the end of the frame, so its
            // position can still be read for the effect below.
            UnitSkillManager::GetInstance()->SkillStart(
                Owner, static_cast<int>(ZUG::eSkillSlotType::NormalSlot), target);
            if (skill != nullptr)
                EffectManager::GetInstance()->CreateEffect(skill->skillEffect,
                                                           target->GetTransform()->Position(),
                                                           false, 3.0f, skill->skillRange);
        }
    }
    if (skill != nullptr)
        SoundManager::GetInstance()->PlayEffectSound(skill->skillsound);
    Owner->normalSkillFrameEvent = false;
}

void State_NormalSkill::StartNormalSKill(Unit* Owner, float distance) {
    const Unit* target = Owner->targetUnit.Get();
    if (target != nullptr) {
        // The target's state is checked before the ready skills, so none of them is started from
        // here on a rising or airborne target.
        const int state = target->StateController().GetCurrentState();
        if (state == static_cast<int>(ZUG::eUnitStateType::IsResurrected) ||
            state == static_cast<int>(ZUG::eUnitStateType::AirMove)) {
            Owner->ChangeState(State_SeachTarget::Instance());
            return;
        }
    }
    // Each ready skill returns at once, so the order is the priority: with the active and the
    // passive both ready, only the active is cast. The distance plays no part in these three.
    if (Owner->activeSkillChecker) {
        Owner->ChangeState(State_ActiveSkill::Instance());
        return;
    }
    if (Owner->autoSkillChecker) {
        Owner->ChangeState(State_AutoSkill::Instance());
        return;
    }
    if (Owner->passiveSkillChecker) {
        Owner->ChangeState(State_PassiveSkill::Instance());
        return;
    }
    const CharacterData& row = Owner->myUnitData;
    switch (static_cast<ZUG::eUnitAttackRangeType>(row.attackType)) {
        case ZUG::eUnitAttackRangeType::MeleeAttack:
            // Either reach is enough. With collider radii of 0.5 and 1.0 a target 1.5 away can be
            // hit even when attackRange is only 1.2, which matters for large targets whose centre
            // stays out of range.
            if (target != nullptr && (distance <= Owner->myCollRadius + target->myCollRadius ||
                                      distance <= row.attackRange))
                Swing(Owner);
            else
                Owner->ChangeState(State_SeachTarget::Instance());
            break;
        case ZUG::eUnitAttackRangeType::RangeAttack:
            if (target != nullptr && distance <= row.attackRange)
                Swing(Owner);
            else
                Owner->ChangeState(State_Move::Instance());
            // State_Move keeps the current target and walks closer, whereas the melee branch above
            // gives the unit a fresh search.
            break;
        default:
            break;
    }
}

void State_NormalSkill::Swing(Unit* Owner) {
    // Restarted from the beginning, so that each swing passes through the firing window again.
    Owner->ChangeAnimation(kAttack, 0.0f, true);
    Owner->AttackAniEventCheck = true;
    Owner->normalSkillFrameEvent = true;
    // attackSpeed is used as a time to wait between attacks, so a larger value means slower
    // attacks.
    Owner->attackTimer = Owner->myUnitData.attackSpeed;
}

void State_NormalSkill::Createbullet(Unit* Owner) {
    if (Unit* target = Owner->targetUnit.Get()) {
        // Without a target nothing is taken from the pool, and when the pool hands back nothing
        // the shot is skipped.
        if (Projectile* bullet = ProjectilePool::GetInstance()->Take(Owner->myUnitData.bullet)) {
            // Marks the bullet as carrying the normal skill before SetProjectile sends it off.
            bullet->ProjectileSkillType = static_cast<int>(ZUG::eSkillSlotType::NormalSlot);
            bullet->SetProjectile(Owner->myUnitData.bulletMoveType, Owner->GetGameObject(),
                                  target->GetGameObject(), Owner->myUnitData.Bulletspeed, 0.0f);
        }
    }
    Owner->AttackAniEventCheck = false;
}

void State_NormalSkill::LateUpdateState(Unit* Owner) {
    LookAtTarget(Owner);
}

void State_NormalSkill::LookAtTarget(Unit* Owner) {
    if (Owner->IsRaidBoss())
        return;
    engine::Transform* self = Owner->GetTransform();
    if (const Unit* target = Owner->targetUnit.Get()) {
        // The unit's pose is its rigid body's when it has one (Unit::Position), its own
        // otherwise: the body is looked up once for the position and the rotation.
        const engine::Rigidbody* body = Owner->myRigidBody.Get();
        const engine::Transform* pose = body ? body->GetTransform() : self;
        glm::vec3 dir = target->Position() - pose->Position();
        // Flattened so that a target at another height does not tilt the unit.
        dir.y = 0.0f;
        const glm::quat from = pose->Rotation();
        // The fixed step makes this the same fraction in every frame, whatever the frame took: a
        // step of 0.02 gives 0.1 of the remaining turn.
        const float turn = std::clamp(engine::Time::FixedDeltaTime() * 5.0f, 0.0f, 1.0f);
        self->SetRotation(glm::slerp(from, engine::Transform::LookRotation(dir), turn));
    }
    // Outside the target test, so a unit that has lost its target is held in place as well; a raid
    // boss returned earlier and is neither turned nor held.
    self->SetPosition(Owner->Attackstartpos);
}

void State_NormalSkill::ExitState(Unit* Owner) {
    // Disarms a swing that was interrupted before its window. State_AutoSkill also plays "Attack",
    // so a flag left armed could fire on a clip that this state did not start.
    Owner->normalSkillFrameEvent = false;
}
