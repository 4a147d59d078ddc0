#pragma once

#include "battle/State.h"

class Unit;

/// What the flight states share: a parabolic flight from the unit's Attackstartpos to its
/// AirMoveEndPos at a launch angle, its time counted in AirMoveEacapeTime. Both fields belong
/// to the shared state instance and so to every unit at once.
class ParabolicFlightState : public State<Unit> {
public:
    /// Launch angle in degrees; set to 60 at each entry.
    float LaunchingAngle = 60.0f;
    /// The time factor of the flight.
    float Speed = 5.0f;

    /// One step of the flight: with the distance D and the speed v that carries a projectile
    /// that far at the launch angle, the unit moves in its own axes up by Speed x dt x (v sin -
    /// g t) and forward by v cos x dt x Speed while the flight time D / (v cos) has not passed,
    /// then faces from the start toward the end. True when the flight is over: its time has
    /// passed, or the hop is 3 or shorter (ended after its first step's move).
    bool ParabolaMovement(Unit* Owner);

protected:
    /// The start of every flight: the angle, "Move" from its start, AirMove reported, the start
    /// point, the flight time 0.
    void BeginFlight(Unit* Owner);
};
