/*
 * Runs one cast of a unit's active skill. Entry starts the clip and arms a flag, the frame step
 * lets SkillCast fire while the flag is set, and exit clears it. One state object serves all
 * units, so the flag and the boss's count are kept in the unit.
 */
#include "battle/State_ActiveSkill.h"

#include "battle/BattleManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/SkillCast.h"
#include "battle/State_BossFinishAttack.h"
#include "battle/Unit.h"
#include "enums/UnitEnums.h"
#include "services/SoundManager.h"
#include "tables/UnitSkillData.h"

State_ActiveSkill* State_ActiveSkill::Instance() {
    static State_ActiveSkill instance;
    return &instance;
}

void State_ActiveSkill::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::ActiveSkill);
    if (RaidBossUnit* boss = Owner->AsRaidBoss()) {
        boss->useActiveSkillCount += 1;
        // The count is raised first, so the cast that reaches the limit is itself replaced, as is
        // any later one.
        if (boss->useActiveSkillCount >= BattleManager::RAIDBOSS_ACTIVESKILLCOUNT) {
            Owner->ChangeState(State_BossFinishAttack::Instance());
            // The finishing attack has already been entered inside ChangeState; going on would
            // start "Skill" over it and arm the flag again.
            return;
        }
    }
    if (const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::ActiveSlot))
        SoundManager::GetInstance()->PlayEffectSound(skill->skillsound);
    Owner->ChangeAnimation("Skill", 0.0f, true);
    Owner->activeSkillFrameEvent = true;
}

void State_ActiveSkill::UpdateState(Unit* Owner) {
    static constexpr SkillCast::Rules kRules{
        .faceRaidBoss = false,
        .reuseEffect = true,
        .makeBullet = true,
        .applyEveryType = false,
        .restartCooldown = true,
    };
    SkillCast::CastStep(*Owner, "Skill", 0.4f, 0.6f, Owner->activeSkillFrameEvent,
                        [&] { SkillCast::Fire(*Owner, ZUG::eSkillSlotType::ActiveSlot, kRules); });
}

void State_ActiveSkill::ExitState(Unit* Owner) {
    Owner->activeSkillFrameEvent = false;
}
