#pragma once

#include "battle/State.h"

class Unit;

/// Search: the unit takes the nearest opponent as its target and moves; without one it goes to
/// idle at its next step. Reports SeachAttackTarget (6).
class State_SeachTarget : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_SeachTarget* Instance();

    /// Walks the other side's list from last to first and takes the nearest opponent (strictly
    /// nearer than 9999 and than the best so far) that is neither rising (13) nor flying (14).
    /// The old target is not cleared first. With a target: move.
    void EnterState(Unit* Owner) override;
    /// Without a target: idle.
    void UpdateState(Unit* Owner) override;
};
