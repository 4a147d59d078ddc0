#pragma once

#include "battle/ParabolicFlightState.h"

class Unit;

/// The jump of the TargetJump ability onto the caster's target on a parabola; then the unit
/// moves (with a target) or searches. Reports AirMove (14).
class State_TargetJump : public ParabolicFlightState {
public:
    /// The one instance every unit shares.
    static State_TargetJump* Instance();

    /// The jump's start; its end is the target's position (without a target, search).
    void EnterState(Unit* Owner) override;
    /// One step of the jump; at its end, move or search.
    void UpdateState(Unit* Owner) override;
};
