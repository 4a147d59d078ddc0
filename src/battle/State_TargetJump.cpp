/*
 * Flies a unit along a parabola toward the position its target has on entry, and lets
 * SkillCast::MoveOn choose what follows once ParabolaMovement returns true.
 */
#include "battle/State_TargetJump.h"

#include "battle/SkillCast.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "engine/core/Transform.h"

State_TargetJump* State_TargetJump::Instance() {
    static State_TargetJump instance;
    return &instance;
}

void State_TargetJump::EnterState(Unit* Owner) {
    BeginFlight(Owner);
    if (const Unit* target = Owner->targetUnit.Get())
        Owner->AirMoveEndPos = target->GetTransform()->Position();
    else
        Owner->ChangeState(State_SeachTarget::Instance());
    // The timer lives on the unit, so it is zeroed on each entry.
    Owner->AirMoveEacapeTime = 0.0f;
}

void State_TargetJump::UpdateState(Unit* Owner) {
    if (ParabolaMovement(Owner))
        SkillCast::MoveOn(*Owner);
}
