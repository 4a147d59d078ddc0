#pragma once

#include "battle/State.h"
#include "engine/core/Routine.h"

class Unit;

/// The move to the point the player ordered (the unit's MovePos): the unit walks there on the
/// ground plane at its movement speed and searches once it is within 1.0 at a frame step or
/// within 0.1 at a fixed step. Reports FixedMove (7).
class State_FixedMove : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_FixedMove* Instance();

    /// Interpolation on; the animation of state key 7 ("Move").
    void EnterState(Unit* Owner) override;
    /// Within 1.0 of the destination: search.
    void UpdateState(Unit* Owner) override;
    /// MoveFixedPostion.
    void FixedUpdateState(Unit* Owner) override;
    /// Interpolation off.
    void ExitState(Unit* Owner) override;

    /// One fixed step toward the destination, turning toward it by the fraction (step) x 5;
    /// search when the body was within 0.1 of it before the step.
    void MoveFixedPostion(Unit* Owner);
    /// Dust at the unit's feet, then half a second. Nothing starts it.
    engine::Routine CreateMoveEffect(Unit* Owner);

    /// Not read.
    float MoveSpeed = 0.0f;
};
