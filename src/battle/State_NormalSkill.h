#pragma once

#include "battle/State.h"

class Unit;

/// The normal attack: the unit swings at its target each time the attack is ready.
class State_NormalSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_NormalSkill* Instance();

    /// Reports 1.
    void EnterState(Unit* Owner) override;
};
