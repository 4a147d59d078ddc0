#pragma once

#include "battle/State.h"

class Unit;

/// Fascination: the unit neither attacks nor casts but walks at 2 units a second toward its
/// target (straight ahead without one) until its buff ends. Reports Fascination (12).
class State_Fascination : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Fascination* Instance();

    /// "Move" cross-faded over 0.2.
    void EnterState(Unit* Owner) override;
    /// One fixed step of the walk, turning toward the target by the fraction (step) x 5.
    void FixedUpdateState(Unit* Owner) override;
};
