#pragma once

#include "battle/State.h"

class Unit;

/// The normal attack: each time the attack is ready the unit decides again (a ready skill goes
/// first; a target out of reach sends it searching or moving); a swing plays "Attack" and fires
/// once between 0.4 and 0.5 of it: a melee unit applies its normal skill at once, a ranged one
/// launches its bullet. Between swings the unit rests in "Idle", held where it began attacking.
/// Reports NormalSkill (1).
class State_NormalSkill : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_NormalSkill* Instance();

    /// Remembers where the attack began; no clip is started.
    void EnterState(Unit* Owner) override;
    /// The swing cycle (see the class).
    void UpdateState(Unit* Owner) override;
    /// Turns toward the target and holds the unit where it began attacking.
    void LateUpdateState(Unit* Owner) override;
    void ExitState(Unit* Owner) override;

    /// The start-of-swing decision, the first rule that applies: a target that is rising or
    /// flying sends the unit searching; a ready active, automatic or passive skill is cast; a
    /// melee unit swings when touching its target (both collider radii) or within its attack
    /// range and searches otherwise; a ranged unit swings within its attack range and moves
    /// otherwise.
    void StartNormalSKill(Unit* Owner, float distance);
    /// A ranged unit's bullet from the pool of its row's bullet path, flying its row's path kind
    /// at its bullet speed and applying the normal skill when it arrives.
    void Createbullet(Unit* Owner);
    /// The late step: turns toward the target on the ground plane (not a raid boss) and puts the
    /// unit back where it began attacking.
    void LookAtTarget(Unit* Owner);

private:
    // Starts a swing: "Attack" from its start, the frame flag armed, the cooldown restarted.
    void Swing(Unit* Owner);
    // The swing's firing inside its window.
    void FireSwing(Unit* Owner);
};
