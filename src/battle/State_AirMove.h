#pragma once

#include "battle/ParabolicFlightState.h"

class Unit;

/// The flight of the AirMove ability: the caster flies on a parabola onto one of the opposing
/// hero tiles 100 to 102, chosen at random (in a hero battle onto its target), then searches.
/// A flying unit reports AirMove (14) and is passed over by searches and swings.
class State_AirMove : public ParabolicFlightState {
public:
    /// The one instance every unit shares.
    static State_AirMove* Instance();

    /// The flight's start and its end point; in a hero battle without a target the unit
    /// searches instead.
    void EnterState(Unit* Owner) override;
    /// One step of the flight; at its end, search.
    void UpdateState(Unit* Owner) override;
};
