#pragma once

#include "battle/State.h"

class Unit;

/// Stun (and water prison): the unit idles held at the point where the stun began until its buff
/// ends. Sets no reported value (a stunned unit reports Idle).
class State_Stun : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Stun* Instance();

    /// "Idle" from its start over a fade of 0.2; remembers the body's position.
    void EnterState(Unit* Owner) override;
    /// Puts the body back at that position.
    void FixedUpdateState(Unit* Owner) override;
};
