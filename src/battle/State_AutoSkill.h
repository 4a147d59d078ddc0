#pragma once

#include "battle/State.h"

class Unit;

/// The automatic skill's cast.
class State_AutoSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_AutoSkill* Instance();

    /// Reports 4.
    void EnterState(Unit* Owner) override;
};
