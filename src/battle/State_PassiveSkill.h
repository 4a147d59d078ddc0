#pragma once

#include "battle/State.h"

class Unit;

/// The passive skill's cast; also entered by a dying unit whose passive fires at its death.
class State_PassiveSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_PassiveSkill* Instance();

    /// Reports 3.
    void EnterState(Unit* Owner) override;
};
