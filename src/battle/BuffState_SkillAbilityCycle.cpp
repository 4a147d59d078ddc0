/*
 * Ticks healing or damage on a unit until a lifetime runs out. Each update checks the lifetime,
 * then the cycle timer, and then acts by ability code. Damage also feeds the battle's totals per
 * character.
 */
#include "battle/BuffState_SkillAbilityCycle.h"

#include <glm/vec3.hpp>

#include "battle/BattleManager.h"
#include "battle/BuffEffects.h"
#include "battle/Unit.h"
#include "engine/core/Time.h"
#include "enums/SkillEnums.h"
#include "state/ModeManager.h"

BuffState_SkillAbilityCycle::BuffState_SkillAbilityCycle(Unit* attacker, int abilityIndex,
                                                         float value, float maxTime,
                                                         int buffSkillIndex)
    : Attacker(attacker), LifeTime(maxTime) {
    ApplyValue = value;
    BuffSkillIndex = buffSkillIndex;
    AbilityIndex = abilityIndex;
}

void BuffState_SkillAbilityCycle::EnterBuffState(Unit* Owner) {
    if (AbilityIndex == static_cast<int>(ZUG::eSkillAbilityType::DotHeal))
        EffectName = "Dotrecovery_Effect";
    effectobj = BuffEffects::Attach(*Owner, EffectName, glm::vec3(0.0f));
}

void BuffState_SkillAbilityCycle::UpdateBuffState(Unit* Owner) {
    const float dt = engine::Time::DeltaTime();
    LifeTimeTimer += dt;
    // With a LifeTime of 3, a Cycle of 1 and frames of 0.25 s, ticks fall at 0.25, 1.25 and 2.25,
    // and the update that reaches 3.0 exits.
    if (LifeTime <= LifeTimeTimer) {
        ExitBuffState(Owner);
        return;
    }
    CycleTimer -= dt;
    if (CycleTimer > 0.0f)
        return;
    switch (static_cast<ZUG::eSkillAbilityType>(AbilityIndex)) {
        case ZUG::eSkillAbilityType::DotDamage:
            DotDamage(Owner);
            break;
        case ZUG::eSkillAbilityType::DotHeal:
            // A banned heal is lost, not postponed, because the timer restarts below either way.
            if (!Owner->heallBan)
                Owner->AddCurrentHP(static_cast<int>(ApplyValue));
            break;
        default:
            break;
    }
    // Set, not added to, so any overshoot is dropped: frames of 0.3 s give a tick every 1.2 s.
    CycleTimer = Cycle;
}

void BuffState_SkillAbilityCycle::ExitBuffState(Unit* Owner) {
    if (engine::GameObject* effect = effectobj.Get())
        BuffEffects::Stop(*Owner, effect, EffectName);
    Owner->StateController().RemoveBuffState(this);
}

void BuffState_SkillAbilityCycle::DotDamage(Unit* Owner) {
    if (Owner->damageimmune)
        return;
    int damage = static_cast<int>(ApplyValue);
    // A killing tick is cut to the HP left, so the credit matches the loss: 50 against 30 HP takes
    // and counts 30.
    if (Owner->CurrentHP() - damage <= 0) {
        ApplyValue = static_cast<float>(Owner->CurrentHP());
        damage = Owner->CurrentHP();
    }
    Owner->SetCurrentHP(Owner->CurrentHP() - damage);
    const Unit* attacker = Attacker.Get();
    if (attacker == nullptr || attacker->teamtype == Owner->teamtype)
        return;
    BattleManager* battle = BattleManager::GetInstance();
    const bool raid = ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::BossRaid;
    if (!(raid && attacker->isSkillCreateUnit))
        battle->AddDamageCount(attacker->myUnitData.characterIndex, damage);
    // Reads the HP after the write above, and counts the kill even for a summoned raid attacker
    // whose damage was not counted.
    if (Owner->CurrentHP() <= 0)
        battle->AddKillCount(attacker->myUnitData.characterIndex, 1);
}
