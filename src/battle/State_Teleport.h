#pragma once

#include "battle/State.h"

class Unit;

/// A teleport behind the farthest opponent, 3 units behind its back; then the unit searches.
/// Nothing enters it. Sets no reported value.
class State_Teleport : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Teleport* Instance();

    /// Without a target the unit searches first; then the farthest opponent becomes its target
    /// (the list from last to first, only a strictly farther one replaces it), the unit is put
    /// 3 behind it and searches.
    void EnterState(Unit* Owner) override;
};
