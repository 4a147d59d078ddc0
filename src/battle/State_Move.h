#pragma once

#include <glm/vec3.hpp>

#include "battle/State.h"
#include "engine/core/Routine.h"

class Unit;

/// Move: the unit walks toward its target, searches again every TargetSeachMaxTime seconds, and
/// leaves for its normal attack or a skill when one is ready (and, for the normal attack and the
/// automatic skill, the target is within reach). Reports Move (5).
class State_Move : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Move* Instance();

    /// With a target: a unit that can move is let move on the ground plane and searches again
    /// after TargetSeachMaxTime, one that cannot searches again at its first step; "Move" fades
    /// in over 0.2.
    void EnterState(Unit* Owner) override;
    /// The search timer, then (with a target) the four checks in order, each changing the state
    /// when it fires, then one step toward the target in every case.
    void UpdateState(Unit* Owner) override;
    void ExitState(Unit* Owner) override;

    /// Normal attack ready and the target within the attack range: the normal attack.
    void CheckNormalAttack(Unit* Owner, float distance);
    /// Automatic skill ready and the target within its rangRadius: the automatic skill.
    void CheckAutoSKill(Unit* Owner, float distance);
    /// Active skill ready: the active skill.
    void CheckActiveSkill(Unit* Owner, float distance);
    /// Passive skill ready: the passive skill.
    void CheckPassiveSkill(Unit* Owner, float distance);
    /// One frame's step along `TargetDir` at the unit's movement speed, turning toward it by the
    /// fraction dt x 5; a raid boss never steps.
    void MoveTarget(Unit* Owner, const glm::vec3& TargetDir);
    /// Search when the unit has no target; nothing otherwise. Nothing calls it.
    void PathfindingMoveTarget(Unit* Owner);
    /// Dust at the unit's feet, then half a second. Nothing starts it.
    engine::Routine CreateMoveEffect(Unit* Owner);

    /// Not read.
    float MoveSpeed = 0.0f;
    /// Seconds between target searches while moving.
    float TargetSeachMaxTime = 3.0f;
};
