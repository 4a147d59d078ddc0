#pragma once

#include "battle/BuffAbilityChange.h"
#include "battle/BuffState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Unit;

/// A timed buff made by a skill ability: it applies its change on entry (BuffAbilityChange),
/// shows its effect as a child of its owner, counts its lifetime in scaled battle time and exits
/// when it has passed. On exit an additive stat change takes back exactly its own share; an
/// on/off change (a flag, a control state, an element) is undone only when no other buff of the
/// same code is left on the owner, and the shared effect stops with the last of them.
class BuffState_SkillAbility : public BuffState<Unit> {
public:
    /// `Attacker` is not kept.
    BuffState_SkillAbility(Unit* Attacker, int abilityIndex, float maxTime, int buffSkillIndex,
                           float value);

    /// The change, then the effect: an existing child of the effect's name has its looping
    /// restarted; otherwise, unless another buff of the code is on the owner, a new effect
    /// becomes a child at (0, 1, 0) for Stun, SkillBan and AddProperty and (0, 0, 0) otherwise.
    void EnterBuffState(Unit* Owner) override;
    /// Lifetime; exits once it has passed.
    void UpdateBuffState(Unit* Owner) override;
    /// Revert (see the class), effect stop, and the buff leaves its owner's list.
    void ExitBuffState(Unit* Owner) override;
    /// Undoes the change.
    void RevertSkillAbility(Unit* Owner);

    /// The value a floored attack-speed or move-speed change would have given (0 or below).
    float NavApplyValue = 0.0f;
    /// Seconds the buff has existed.
    float LifeTimeTimer = 0.0f;
    /// Seconds it lasts.
    float LifeTime = 0.0f;
    /// The effect this buff created, or none.
    engine::Ref<engine::GameObject> effectobj;

private:
    BuffAbilityChange::Floor floor_;
};
