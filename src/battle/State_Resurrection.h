#pragma once

#include "battle/State.h"
#include "engine/core/Routine.h"

class Unit;

/// Rising from death: the unit idles for 3 s of battle time with its row's HP added back, immune
/// to damage, then searches for a target again. Reports IsResurrected (13); opponents pass over a
/// rising unit.
class State_Resurrection : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Resurrection* Instance();

    /// "Idle", immunity, the row's HP added (capped at the copy's hp), the lightning effect,
    /// every buff's exit (last added first), and the routine that ends the rise.
    void EnterState(Unit* Owner) override;
    /// The resurrection flag and the immunity end.
    void ExitState(Unit* Owner) override;

    /// Waits 3 s of scaled time, then sends the unit to search.
    engine::Routine ResurrectionDelay(Unit* Owner);

    static constexpr float kRiseSeconds = 3.0f;
};
