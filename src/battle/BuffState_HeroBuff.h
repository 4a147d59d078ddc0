#pragma once

#include <functional>

#include "battle/BuffAbilityChange.h"
#include "battle/BuffState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Unit;

/// A hero's battle buff, handed out at the start of the battle: the change of its ability code
/// on entry (no effect is shown), no lifetime, and the same undoing as a skill buff on exit (an
/// additive stat its own share; an on/off change only when no other buff of the code is left).
/// It is taken back when the hero that gave it dies (DeleteBuff).
class BuffState_HeroBuff : public BuffState<Unit> {
public:
    BuffState_HeroBuff(Unit* attacker, int abilityIndex, int skillBuffId, int attackerBuffID,
                       float value);

    void EnterBuffState(Unit* Owner) override;
    /// Reverts as described and leaves the owner's list.
    void ExitBuffState(Unit* Owner) override;
    /// Undoes the change.
    void RevertSkillAbility(Unit* Owner);
    /// Exits the buff on `Owner` while its hero still exists and still carries the buff row and
    /// hero buff number it was made with; nothing otherwise.
    void DeleteBuff(Unit* Owner);

    /// The value a floored attack-speed or move-speed change would have given (0 or below).
    float NavApplyValue = 0.0f;
    /// The hero buff number drawn for the hero at the start of the battle.
    int AttackerBuffID = 0;
    /// The hero that gave the buff.
    engine::Ref<Unit> Attacker;
    /// Nothing sets or reads it.
    std::function<void()> DeleteAc;
    /// Nothing sets it.
    engine::Ref<engine::GameObject> effectobj;

private:
    BuffAbilityChange::Floor floor_;
};
