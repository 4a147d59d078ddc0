#pragma once

#include "battle/State.h"

class Unit;

/// The active skill's cast: "Skill" plays and the skill fires once between 0.4 and 0.6 of it;
/// when the clip has ended the unit moves on. A raid boss counts its casts, and its fifth
/// becomes its finishing attack. Reports ActiveSkill (2).
class State_ActiveSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_ActiveSkill* Instance();

    /// The raid boss's count (the fifth cast changes to the finishing attack); otherwise the
    /// skill's sound and "Skill" from its start, the frame flag armed.
    void EnterState(Unit* Owner) override;
    /// The cast step; firing applies the skill at once only for the effect types (a projectile
    /// skill is applied by its projectile). A cast that finds no target keeps the skill ready.
    void UpdateState(Unit* Owner) override;
    void ExitState(Unit* Owner) override;
};
