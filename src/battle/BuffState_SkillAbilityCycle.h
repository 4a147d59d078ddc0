#pragma once

#include "battle/BuffState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Unit;

/// A timed buff that heals (DotHeal) or damages (DotDamage) its owner once per second of battle
/// time, the first time in its first update. Nothing is reverted when it ends.
class BuffState_SkillAbilityCycle : public BuffState<Unit> {
public:
    BuffState_SkillAbilityCycle(Unit* attacker, int abilityIndex, float value, float maxTime,
                                int buffSkillIndex);

    /// A DotHeal shows "Dotrecovery_Effect" as a looping child of the owner.
    void EnterBuffState(Unit* Owner) override;
    /// Lifetime first (an expired buff exits without a tick), then the cycle: a tick whenever
    /// the time to the next one has run out.
    void UpdateBuffState(Unit* Owner) override;
    /// Stops the effect and leaves the owner's list.
    void ExitBuffState(Unit* Owner) override;
    /// One damage tick: the value, at most the owner's HP, taken off unless the owner is
    /// immune; damage and a kill are credited to the attacker when the teams differ (damage not
    /// for a summoned attacker in the boss raid).
    void DotDamage(Unit* Owner);

    /// The caster, credited with the damage; a destroyed caster is none.
    engine::Ref<Unit> Attacker;
    float LifeTimeTimer = 0.0f;
    float LifeTime = 0.0f;
    /// Seconds to the next tick.
    float CycleTimer = 0.0f;
    /// Seconds between ticks.
    float Cycle = 1.0f;
    engine::Ref<engine::GameObject> effectobj;
};
