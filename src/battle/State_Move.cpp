/*
 * Walks a unit toward its target and, each frame, looks for a reason to leave. EnterState prepares
 * the rigid body and the search timer; UpdateState advances the timer, measures the distance once
 * and passes it to the checks, then steps. A state change does not cut the frame short unless the
 * target is gone, so the checks and the step also run after one was requested.
 */
#include "battle/State_Move.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/EffectManager.h"
#include "battle/State_ActiveSkill.h"
#include "battle/State_AutoSkill.h"
#include "battle/State_NormalSkill.h"
#include "battle/State_PassiveSkill.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"

State_Move* State_Move::Instance() {
    static State_Move instance;
    return &instance;
}

void State_Move::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::Move);
    // Without a target neither the timer, the body nor the clip is touched; the next UpdateState
    // sends the unit searching.
    if (!Owner->targetUnit)
        return;
    // Starts at the limit, so a unit with no movement searches at its first update; a unit that
    // can move has it reset to zero below and walks for the full interval first.
    Owner->TargetSeachTimer = TargetSeachMaxTime;
    if (Owner->myUnitData.movement > 0.0f) {
        if (engine::Rigidbody* body = Owner->myRigidBody.Get()) {
            body->interpolation = engine::RigidbodyInterpolation::Interpolate;
            // Keeps collisions from lifting or tipping the unit. ExitState puts back only the
            // interpolation, so these constraints stay on the body after the state is left.
            body->constraints = engine::RigidbodyConstraints::FreezePositionY |
                                engine::RigidbodyConstraints::FreezeRotation;
        }
        Owner->TargetSeachTimer = 0.0f;
    }
    Owner->ChangeAnimation("Move", 0.2f, false);
}

void State_Move::ExitState(Unit* Owner) {
    Owner->TargetSeachTimer = 0.0f;
    if (engine::Rigidbody* body = Owner->myRigidBody.Get())
        body->interpolation = engine::RigidbodyInterpolation::None;
}

void State_Move::UpdateState(Unit* Owner) {
    Owner->TargetSeachTimer += engine::Time::DeltaTime();
    if (Owner->TargetSeachTimer >= TargetSeachMaxTime) {
        Owner->ChangeState(State_SeachTarget::Instance());
        Owner->TargetSeachTimer = 0.0f;
    }
    // Read after the possible search above, so the rest of the frame works with whatever target
    // the unit has now.
    const Unit* target = Owner->targetUnit.Get();
    if (target == nullptr) {
        Owner->ChangeState(State_SeachTarget::Instance());
        return;
    }
    const glm::vec3 offset = target->Position() - Owner->Position();
    const float distance = glm::length(offset);
    glm::vec3 dir = distance > 0.00001f ? offset / distance : glm::vec3(0.0f);
    // Flattened only after the distance was taken, so the range checks include height while the
    // walk does not.
    dir.y = 0.0f;
    // The checks do not exclude one another. With the normal attack and the passive both ready,
    // two state changes are requested in this order, the passive's last.
    CheckNormalAttack(Owner, distance);
    CheckAutoSKill(Owner, distance);
    CheckActiveSkill(Owner, distance);
    CheckPassiveSkill(Owner, distance);
    MoveTarget(Owner, dir);
}

void State_Move::CheckNormalAttack(Unit* Owner, float distance) {
    if (Owner->Skill(ZUG::eSkillSlotType::NormalSlot) && Owner->normalAttackChecker &&
        distance <= Owner->myUnitData.attackRange)
        Owner->ChangeState(State_NormalSkill::Instance());
}

void State_Move::CheckAutoSKill(Unit* Owner, float distance) {
    const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::AutoSlot);
    // The reach comes from the skill's own row, not from the unit's attackRange; a target exactly
    // at the radius counts as within it.
    if (skill && Owner->autoSkillChecker && distance <= skill->rangRadius)
        Owner->ChangeState(State_AutoSkill::Instance());
}

void State_Move::CheckActiveSkill(Unit* Owner, float /*distance*/) {
    // The distance is ignored, so an active skill is cast however far away the target is.
    if (Owner->Skill(ZUG::eSkillSlotType::ActiveSlot) && Owner->activeSkillChecker)
        Owner->ChangeState(State_ActiveSkill::Instance());
}

void State_Move::CheckPassiveSkill(Unit* Owner, float /*distance*/) {
    if (Owner->Skill(ZUG::eSkillSlotType::PassiveSlot) && Owner->passiveSkillChecker)
        Owner->ChangeState(State_PassiveSkill::Instance());
}

void State_Move::MoveTarget(Unit* Owner, const glm::vec3& TargetDir) {
    engine::Rigidbody* body = Owner->myRigidBody.Get();
    if (Owner->IsRaidBoss() || body == nullptr)
        return;
    const float dt = engine::Time::DeltaTime();
    // A movement of 3 with a frame of 0.02 seconds gives a step of 0.06 units when the target is
    // at the same height.
    body->MovePosition(body->Position() + TargetDir * dt * Owner->myUnitData.movement);
    // A frame of 0.02 turns the unit a tenth of the way; a frame of 0.3 would give 1.5, which the
    // clamp cuts to a full turn.
    const float turn = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    Owner->GetTransform()->SetRotation(
        glm::slerp(body->Rotation(), engine::Transform::LookRotation(TargetDir), turn));
}

void State_Move::PathfindingMoveTarget(Unit* Owner) {
    if (!Owner->targetUnit)
        Owner->ChangeState(State_SeachTarget::Instance());
}

engine::Routine State_Move::CreateMoveEffect(Unit* Owner) {
    EffectManager::GetInstance()->CreateEffect("FX_Dust_Run", Owner->Position(), 1.0f);
    co_await engine::WaitForSeconds(0.5);
}
