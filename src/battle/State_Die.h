#pragma once

#include "battle/State.h"

class Unit;

/// Death: the unit leaves its team list at once, drops its buffs, frees its tile, counts as a
/// kill when it was an opposing unit, runs the result check, shows its explosion and is
/// destroyed at the end of the frame. A unit with the resurrection flag rises instead. Before the
/// battle the same state takes a unit off the board back into the inventory. Reports Die (11).
class State_Die : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_Die* Instance();

    void EnterState(Unit* Owner) override;

    /// Nothing calls them; they do nothing.
    void DeleteHeroBuff(Unit* Owner);
    void CheckHeroBuffApplyDistinguish(int distinguish);
};
