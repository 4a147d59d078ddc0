#pragma once

#include "battle/State.h"

class Unit;

/// The automatic skill's cast: "Attack" plays and the skill fires once between 0.3 and 0.5 of
/// it, applied at once whatever its projectile type (a projectile skill also applies through
/// its projectile); when the clip has ended the unit moves on. Reports AutoSkill (4).
class State_AutoSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_AutoSkill* Instance();

    /// "Attack" from its start, the frame flag armed, the skill's sound.
    void EnterState(Unit* Owner) override;
    /// The cast step.
    void UpdateState(Unit* Owner) override;
    void ExitState(Unit* Owner) override;

    /// Nothing calls it; it does nothing.
    void StartNormalSKill(Unit* Owner);
};
