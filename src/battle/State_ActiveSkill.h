#pragma once

#include "battle/State.h"

class Unit;

/// The active skill's cast.
class State_ActiveSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_ActiveSkill* Instance();

    /// Reports 2.
    void EnterState(Unit* Owner) override;
};
