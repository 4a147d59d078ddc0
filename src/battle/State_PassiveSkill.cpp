/*
 * Plays a unit's passive skill, firing it either at once on entry, for an on-death passive, or
 * through SkillCast::CastStep during the updates. Entry arms passiveSkillFrameEvent, which each
 * update passes to CastStep together with the callback that fires the skill and resets its
 * trigger; leaving the state disarms the flag. One state object serves all units, so the progress
 * of a cast is kept on the Unit.
 */
#include "battle/State_PassiveSkill.h"

#include "battle/SkillCast.h"
#include "battle/Unit.h"
#include "battle/UnitSkillController.h"
#include "enums/UnitEnums.h"
#include "services/SoundManager.h"
#include "tables/UnitSkillData.h"

State_PassiveSkill* State_PassiveSkill::Instance() {
    static State_PassiveSkill instance;
    return &instance;
}

void State_PassiveSkill::EnterState(Unit* Owner) {
    eState = static_cast<int>(ZUG::eUnitStateType::PassiveSkill);
    Owner->ChangeAnimation("Attack", 0.0f, true);
    Owner->passiveSkillFrameEvent = true;
    const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::PassiveSlot);
    // Without a passive skill there is no sound and no on-death cast, but the clip and the armed
    // flag stay set.
    if (skill == nullptr)
        return;
    SoundManager::GetInstance()->PlayEffectSound(skill->skillsound);
    if (skill->passiveReq == static_cast<int>(ZUG::eSkillPassiveRequirement::Die)) {
        static constexpr SkillCast::Rules kOnDeath{
            .faceRaidBoss = false,
            .reuseEffect = false,
            .makeBullet = true,
            .applyEveryType = true,
            .restartCooldown = false,
        };
        SkillCast::Fire(*Owner, ZUG::eSkillSlotType::PassiveSlot, kOnDeath);
    }
}

void State_PassiveSkill::UpdateState(Unit* Owner) {
    static constexpr SkillCast::Rules kRules{
        .faceRaidBoss = true,
        .reuseEffect = false,
        .makeBullet = false,
        .applyEveryType = true,
        .restartCooldown = true,
    };
    // The callback captures the local Owner by reference, so it has to run before this call
    // returns.
    SkillCast::CastStep(*Owner, "Attack", 0.3f, 0.5f, Owner->passiveSkillFrameEvent, [&] {
        SkillCast::Fire(*Owner, ZUG::eSkillSlotType::PassiveSlot, kRules);
        const UnitSkill* skill = Owner->Skill(ZUG::eSkillSlotType::PassiveSlot);
        using Req = ZUG::eSkillPassiveRequirement;
        // A missing skill is treated as Non and takes the default branch, which leaves the
        // counters alone.
        switch (skill ? static_cast<Req>(skill->passiveReq) : Req::Non) {
            case Req::NormalHitCount:
                Owner->normalhitcount = 0;
                break;
            case Req::UnderHp:
                Owner->GetUnitSkillController()->SetUsePassiveSkill(true);
                break;
            case Req::NormalAttackCount:
                Owner->normalattackcount = 0;
                break;
            default:
                break;
        }
        Owner->passiveSkillChecker = false;
    });
}

void State_PassiveSkill::ExitState(Unit* Owner) {
    Owner->passiveSkillFrameEvent = false;
}
