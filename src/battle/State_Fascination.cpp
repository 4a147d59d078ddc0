/*
 * Walks a fascinated unit through its rigid body at a constant speed, one fixed step at a time.
 * The target is looked up again at each step, so losing it only switches the unit to walking along
 * its own forward direction. Nothing here ends the state.
 */
#include "battle/State_Fascination.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"
#include "enums/UnitEnums.h"

State_Fascination* State_Fascination::Instance() {
    static State_Fascination instance;
    return &instance;
}

void State_Fascination::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::Fascination);
    Owner->ChangeAnimation("Move", 0.2f, false);
}

void State_Fascination::FixedUpdateState(Unit* Owner) {
    engine::Rigidbody* body = Owner->myRigidBody.Get();
    if (body == nullptr)
        return;
    const float dt = engine::Time::FixedDeltaTime();
    const glm::vec3 position = body->Position();
    if (const Unit* target = Owner->targetUnit.Get()) {
        const glm::vec3 offset = target->Position() - position;
        const float length = glm::length(offset);
        // A unit standing on its target gets a zero direction instead of a division by zero.
        const glm::vec3 dir = length > 0.00001f ? offset / length : glm::vec3(0.0f);
        body->MovePosition(position + dir * dt * 2.0f);
        // With a fixed step of 0.02 this is 0.1, a tenth of the remaining turn per step; the clamp
        // stops a long step from turning past the target.
        const float turn = std::clamp(dt * 5.0f, 0.0f, 1.0f);
        Owner->GetTransform()->SetRotation(
            glm::slerp(body->Rotation(), engine::Transform::LookRotation(dir), turn));
    } else {
        body->MovePosition(position + Owner->GetTransform()->Forward() * dt * 2.0f);
    }
}
