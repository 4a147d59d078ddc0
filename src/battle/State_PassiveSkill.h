#pragma once

#include "battle/State.h"

class Unit;

/// The passive skill's cast: "Attack" plays and the skill fires once between 0.3 and 0.5 of it
/// (a raid boss turns too; no projectile), restarting its cooldown and resetting the counter its
/// condition reads; when the clip has ended the unit moves on. An on-death passive fires at
/// once on entry instead, entered by the death of its unit. Reports PassiveSkill (3).
class State_PassiveSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_PassiveSkill* Instance();

    /// "Attack" from its start, the frame flag armed, the skill's sound; an on-death passive
    /// fires here (a raid boss does not turn; its projectile flies; no cooldown or counter
    /// changes).
    void EnterState(Unit* Owner) override;
    /// The cast step; after the firing window, with or without a target: a hit-count or
    /// attack-count passive resets its count, an HP-threshold passive is used up; the readiness
    /// flag is cleared.
    void UpdateState(Unit* Owner) override;
    void ExitState(Unit* Owner) override;
};
