/*
 * Changes one ability of a unit on a hero's behalf and takes the change back on exit. Entry and
 * revert share one floor record, so the undo works from what entry found. DeleteBuff is a guarded
 * way into the same exit.
 */
#include "battle/BuffState_HeroBuff.h"

#include "battle/Unit.h"

BuffState_HeroBuff::BuffState_HeroBuff(Unit* attacker, int abilityIndex, int skillBuffId,
                                       int attackerBuffID, float value)
    : AttackerBuffID(attackerBuffID), Attacker(attacker) {
    AbilityIndex = abilityIndex;
    BuffSkillIndex = skillBuffId;
    ApplyValue = value;
}

void BuffState_HeroBuff::EnterBuffState(Unit* Owner) {
    BuffAbilityChange::Enter(*Owner, *this, floor_);
    NavApplyValue = floor_.NavApplyValue;
}

void BuffState_HeroBuff::ExitBuffState(Unit* Owner) {
    StateMachine<Unit>& machine = Owner->StateController();
    if (BuffAbilityChange::IsAdditive(AbilityIndex) ||
        !machine.NormalBuffOverLapCheck(BuffSkillIndex, AbilityIndex))
        RevertSkillAbility(Owner);
    machine.RemoveBuffState(this);
}

void BuffState_HeroBuff::RevertSkillAbility(Unit* Owner) {
    BuffAbilityChange::Revert(*Owner, *this, floor_, effectobj.Get());
}

void BuffState_HeroBuff::DeleteBuff(Unit* Owner) {
    const Unit* hero = Attacker.Get();
    // Both numbers must match: a hero with the same skill buff row but another buff number leaves
    // this buff in place.
    if (hero == nullptr || Owner == nullptr || !hero->myBuffskillData ||
        hero->myBuffskillData->skillBuffId != BuffSkillIndex || hero->HeroBuffID != AttackerBuffID)
        return;
    ExitBuffState(Owner);
}
