/*
 * Walks a unit to its ordered MovePos and then hands it to State_SeachTarget. The walking is done
 * in the fixed step through the rigid body, while arrival is tested both there and in the frame
 * step. The frame test has the wider radius, so a unit without a rigid body can still finish if it
 * is already near.
 */
#include "battle/State_FixedMove.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/State_Move.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"
#include "enums/UnitEnums.h"

namespace {

// One key serves twice: as the reported state and as the animation to play.
constexpr int kFixedMoveKey = static_cast<int>(ZUG::eUnitStateType::FixedMove);

}  // namespace

State_FixedMove* State_FixedMove::Instance() {
    static State_FixedMove instance;
    return &instance;
}

void State_FixedMove::EnterState(Unit* Owner) {
    eState = kFixedMoveKey;
    if (engine::Rigidbody* body = Owner->myRigidBody.Get())
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    Owner->ChangeAnimation(kFixedMoveKey, 0.0f, true);
}

void State_FixedMove::ExitState(Unit* Owner) {
    if (engine::Rigidbody* body = Owner->myRigidBody.Get())
        body->interpolation = engine::RigidbodyInterpolation::None;
}

void State_FixedMove::UpdateState(Unit* Owner) {
    // The distance is measured in three dimensions, so a height difference counts toward the 1.0
    // even though the walk itself is flat.
    if (glm::distance(Owner->GetTransform()->Position(), Owner->MovePos) < 1.0f)
        Owner->ChangeState(State_SeachTarget::Instance());
}

void State_FixedMove::FixedUpdateState(Unit* Owner) {
    MoveFixedPostion(Owner);
}

void State_FixedMove::MoveFixedPostion(Unit* Owner) {
    engine::Rigidbody* body = Owner->myRigidBody.Get();
    if (body == nullptr)
        return;
    const float dt = engine::Time::FixedDeltaTime();
    const glm::vec3 before = body->Position();
    const glm::vec3 offset = Owner->MovePos - before;
    const float length = glm::length(offset);
    glm::vec3 dir = length > 0.00001f ? offset / length : glm::vec3(0.0f);
    // Flattened after normalizing, so a height difference also slows the walk: an offset of (3, 4,
    // 0) becomes (0.6, 0, 0), which is 60% of the movement speed.
    dir.y = 0.0f;
    Owner->ChangeAnimation(kFixedMoveKey, 0.0f, true);
    body->MovePosition(before + dir * dt * Owner->myUnitData.movement);
    const float turn = std::clamp(dt * 5.0f, 0.0f, 1.0f);
    Owner->GetTransform()->SetRotation(
        glm::slerp(body->Rotation(), engine::Transform::LookRotation(dir), turn));
    // Uses the position from before the step, so the step that brings the unit within 0.1 does not
    // end the walk; the next one does.
    if (glm::distance(Owner->MovePos, before) < 0.1f)
        Owner->ChangeState(State_SeachTarget::Instance());
}

engine::Routine State_FixedMove::CreateMoveEffect(Unit* Owner) {
    return State_Move::Instance()->CreateMoveEffect(Owner);
}
