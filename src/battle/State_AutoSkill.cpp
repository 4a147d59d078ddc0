/*
 * Casts a unit's automatic skill on the "Attack" clip, with entry arming a flag in the unit that
 * SkillCast clears after firing.
 */
#include "battle/State_AutoSkill.h"

#include "battle/SkillCast.h"
#include "battle/Unit.h"
#include "enums/UnitEnums.h"
#include "services/SoundManager.h"
#include "tables/UnitSkillData.h"

State_AutoSkill* State_AutoSkill::Instance() {
    static State_AutoSkill instance;
    return &instance;
}

void State_AutoSkill::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::AutoSkill);
    Owner->ChangeAnimation("Attack", 0.0f, true);
    Owner->autoskillframeEvent = true;
    if (const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::AutoSlot))
        SoundManager::GetInstance()->PlayEffectSound(skill->skillsound);
}

void State_AutoSkill::UpdateState(Unit* Owner) {
    // Here applyEveryType is on, so even a Bullet skill is applied at the moment of firing.
    static constexpr SkillCast::Rules kRules{
        .faceRaidBoss = false,
        .reuseEffect = true,
        .makeBullet = true,
        .applyEveryType = true,
        .restartCooldown = true,
    };
    // For example, a frame at 0.28 does nothing, one at 0.34 fires and disarms, and one at 0.45
    // finds the flag cleared.
    SkillCast::CastStep(*Owner, "Attack", 0.3f, 0.5f, Owner->autoskillframeEvent,
                        [&] { SkillCast::Fire(*Owner, ZUG::eSkillSlotType::AutoSlot, kRules); });
}

void State_AutoSkill::ExitState(Unit* Owner) {
    Owner->autoskillframeEvent = false;
}

void State_AutoSkill::StartNormalSKill(Unit* /*Owner*/) {}
