/*
 * Runs a timed ability change on a unit, with one effect shared by the buffs of a code. Entry
 * applies the change before it looks at the effect, updates add up time, and expiry leads into the
 * exit.
 */
#include "battle/BuffState_SkillAbility.h"

#include <glm/vec3.hpp>

#include "battle/BuffEffects.h"
#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "enums/SkillEnums.h"

BuffState_SkillAbility::BuffState_SkillAbility(Unit* /*Attacker*/, int abilityIndex, float maxTime,
                                               int buffSkillIndex, float value)
    : LifeTime(maxTime) {
    ApplyValue = value;
    BuffSkillIndex = buffSkillIndex;
    AbilityIndex = abilityIndex;
}

void BuffState_SkillAbility::EnterBuffState(Unit* Owner) {
    BuffAbilityChange::Enter(*Owner, *this, floor_);
    NavApplyValue = floor_.NavApplyValue;
    if (EffectName.empty())
        return;
    // A running effect is restarted even when this is true; effectobj then stays empty, because
    // this buff created nothing.
    const bool overlap =
        Owner->StateController().NormalBuffOverLapCheck(BuffSkillIndex, AbilityIndex);
    if (EffectAutoDestroy* existing = BuffEffects::FindOnOwner(*Owner, EffectName)) {
        existing->SetLoopStart();
        return;
    }
    if (overlap)
        return;
    using Ability = ZUG::eSkillAbilityType;
    const auto code = static_cast<Ability>(AbilityIndex);
    const bool raised =
        code == Ability::Stun || code == Ability::SkillBan || code == Ability::AddProperty;
    effectobj = BuffEffects::Attach(*Owner, EffectName,
                                    raised ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f));
}

void BuffState_SkillAbility::UpdateBuffState(Unit* Owner) {
    LifeTimeTimer += engine::Time::DeltaTime();
    // With a LifeTime of 2 and frames of 0.5 s, the fourth update reaches 2.0 and exits.
    if (LifeTime <= LifeTimeTimer)
        ExitBuffState(Owner);
}

void BuffState_SkillAbility::ExitBuffState(Unit* Owner) {
    StateMachine<Unit>& machine = Owner->StateController();
    const bool overlap = machine.NormalBuffOverLapCheck(BuffSkillIndex, AbilityIndex);
    if (!overlap || BuffAbilityChange::IsAdditive(AbilityIndex))
        RevertSkillAbility(Owner);
    // The name goes along with the object, since a buff that only restarted a running effect holds
    // no object of its own.
    if (!overlap)
        BuffEffects::Stop(*Owner, effectobj.Get(), EffectName);
    machine.RemoveBuffState(this);
}

void BuffState_SkillAbility::RevertSkillAbility(Unit* Owner) {
    BuffAbilityChange::Revert(*Owner, *this, floor_, effectobj.Get());
}
