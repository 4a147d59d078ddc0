/*
 * Counts down the owner's skill timers and turns them into readiness flags, once for each call
 * from the unit's frame step during battle. Only slots that hold a skill are touched. All results
 * are written to the owner's fields; nothing is cast here, and the timers are not restarted here
 * either.
 */
#include "battle/UnitSkillController.h"

#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "enums/SkillEnums.h"

namespace {

constexpr std::size_t SlotIndex(ZUG::eSkillSlotType slot) {
    return static_cast<std::size_t>(slot);
}

}  // namespace

void UnitSkillController::UnitSkillUpdate() {
    const auto& skills = Owner->myskillData;
    if (skills[SlotIndex(ZUG::eSkillSlotType::NormalSlot)])
        NormalSKillCheck();
    if (skills[SlotIndex(ZUG::eSkillSlotType::AutoSlot)])
        AutoSkillCheck();
    if (skills[SlotIndex(ZUG::eSkillSlotType::PassiveSlot)])
        PassiveSkillCheck();
    if (skills[SlotIndex(ZUG::eSkillSlotType::ActiveSlot)])
        ActiveSkillCheck();
}

// A skill ban does not hold back the normal attack. The timer keeps falling below 0 until it is
// set again.
void UnitSkillController::NormalSKillCheck() {
    Owner->attackTimer -= engine::Time::DeltaTime();
    Owner->normalAttackChecker = Owner->attackTimer <= 0.0f;
}

void UnitSkillController::AutoSkillCheck() {
    Owner->autoSkillTimer -= engine::Time::DeltaTime();
    Owner->autoSkillChecker = Owner->autoSkillTimer <= 0.0f && !Owner->skillBan;
}

// Once the requirement has been met the flag stays up without a new test, so healing above the HP
// threshold does not withdraw it. A running timer, a ban or usePassiveSkill clears it.
void UnitSkillController::PassiveSkillCheck() {
    Owner->passiveSkillTimer -= engine::Time::DeltaTime();
    if (Owner->passiveSkillTimer > 0.0f || Owner->skillBan) {
        Owner->passiveSkillChecker = false;
        return;
    }
    if (usePassiveSkill) {
        Owner->passiveSkillChecker = false;
        return;
    }
    if (Owner->passiveSkillChecker)
        return;
    Owner->passiveSkillChecker = PassiveSkillRequirementCheck();
}

void UnitSkillController::ActiveSkillCheck() {
    Owner->activeSkillTimer -= engine::Time::DeltaTime();
    if (Owner->activeSkillTimer <= 0.0f)
        Owner->activeSkillTimer = 0.0f;
    if (Owner->activeSkillTimer > 0.0f || Owner->skillBan) {
        Owner->activeSkillChecker = false;
        return;
    }
    // Without automatic casting the flag keeps its value, so one set elsewhere survives while the
    // skill is ready.
    if (Owner->useAutoSkill)
        Owner->activeSkillChecker = true;
}

bool UnitSkillController::PassiveSkillRequirementCheck() const {
    const UnitSkill* passive = Owner->Skill(ZUG::eSkillSlotType::PassiveSlot);
    if (passive == nullptr)
        return false;
    switch (static_cast<ZUG::eSkillPassiveRequirement>(passive->passiveReq)) {
        case ZUG::eSkillPassiveRequirement::NoCondition:
            return true;
        case ZUG::eSkillPassiveRequirement::NormalAttackCount:
            return passive->reqValue <= static_cast<float>(Owner->normalattackcount);
        case ZUG::eSkillPassiveRequirement::UnderHp: {
            const float rowHp =
                Owner->defaultUnitData ? static_cast<float>(Owner->defaultUnitData->hp) : 0.0f;
            // The base HP is used, so buffs to the maximum do not move the threshold. The product
            // is cut to a whole number: 0.5 of 1001 gives 500, and 500 HP or less qualifies.
            return !usePassiveSkill &&
                   static_cast<int>(passive->reqValue * rowHp) >= Owner->CurrentHP();
        }
        case ZUG::eSkillPassiveRequirement::Die:
            // Can still be met in battle, because the unit's frame step runs the cooldowns even
            // after it has noticed the death.
            return Owner->CurrentHP() <= 0;
        case ZUG::eSkillPassiveRequirement::NormalHitCount:
            return passive->reqValue <= static_cast<float>(Owner->normalhitcount);
        default:
            return false;
    }
}
