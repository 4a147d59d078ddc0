#pragma once

#include "battle/State.h"

class Unit;

/// Idle: before the battle the unit glides to its tile; while the battle is in progress it goes
/// on at once (to move with a target, else to search); after the battle it plays "Victory" over
/// and over. Reports Idle (0).
class State_Idle : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Idle* Instance();

    /// Remembers the position and starts "Idle" ("Victory" once the battle ended and the clip
    /// ended), fade 0.1.
    void EnterState(Unit* Owner) override;
    void UpdateState(Unit* Owner) override;
    /// Before the battle: a unit nearer than 5 to its tile is put on it at height 1, a farther
    /// one closes the fraction 8 x (fixed step) of the remaining distance.
    void FixedUpdateState(Unit* Owner) override;
};
