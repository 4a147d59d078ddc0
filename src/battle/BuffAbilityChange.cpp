/*
 * Applies a buff's ability code to a unit and later takes the same change back. Enter first offers
 * the code to AddToStat, which handles the additive stats, and goes on to its own switch for
 * flags, control states and effect names when that answers false. Revert works from the same code
 * and ApplyValue, plus the Floor record Enter filled, so the caller has to keep those values
 * unchanged between the two calls.
 */
#include "battle/BuffAbilityChange.h"

#include <cmath>

#include "battle/State_Fascination.h"
#include "battle/State_SeachTarget.h"
#include "battle/State_Stun.h"
#include "battle/Unit.h"
#include "engine/core/Object.h"
#include "enums/SkillEnums.h"

namespace {

using Ability = ZUG::eSkillAbilityType;

// A float stat with a floor: s = stat + v; at or below 0 the stat takes `floorValue` and the
// would-be value is remembered.
void AddWithFloor(float& stat, float v, float floorValue, BuffAbilityChange::Floor& floor) {
    // With stat 1.0, v -1.5 and floorValue 0.3, s is -0.5: the stat becomes 0.3 and NavApplyValue
    // keeps -0.5 for RevertWithFloor.
    const float s = stat + v;
    if (s <= 0.0f) {
        floor.applied = true;
        floor.NavApplyValue = s;
        stat = floorValue;
    } else {
        stat = s;
    }
}

// Its undoing: a positive change is taken off; a negative one is given back together with the
// would-be value, less the floor that stood in for it, so the stat returns to where it was.
void RevertWithFloor(float& stat, float v, float floorValue,
                     const BuffAbilityChange::Floor& floor) {
    if (v >= 0.0f) {
        stat -= v;
        return;
    }
    // With a stat of 1.0 cut by 1.5 and held at 0.3, 0.3 + 1.5 - 0.5 - 0.3 gives 1.0 back. Changes
    // made in between survive, because the amount is added to the current stat and not assigned.
    if (floor.applied)
        stat += std::abs(v) + floor.NavApplyValue - floorValue;
    else
        stat += std::abs(v);
}

// An integer stat: the value truncated toward zero is added, and taken off again.
void RevertInt(int& stat, float v) {
    // Truncating exactly as AddToStat does keeps the pair balanced: 2.7 added 2 and takes off 2,
    // -2.7 took 2 and gives back 2.
    const int change = static_cast<int>(v);
    if (v >= 0.0f)
        stat -= change;
    else
        stat += std::abs(change);
}

const char* PropertyEffect(int element) {
    switch (element) {
        case 1:
            return "Property_Effect_R";
        case 2:
            return "Property_Effect_B";
        case 3:
            return "Property_Effect_G";
        default:
            // Other elements have no effect, and Enter then leaves EffectName as it was.
            return nullptr;
    }
}

}  // namespace

bool BuffAbilityChange::IsAdditive(int code) {
    // The same codes as in AddToStat's switch; a code added to one belongs in the other as well.
    switch (static_cast<Ability>(code)) {
        case Ability::AttackSpeed:
        case Ability::AddAttackDamage:
        case Ability::AddAvoid:
        case Ability::AddMaxHp:
        case Ability::AddDefense:
        case Ability::AddCritical:
        case Ability::AddCriticalDamage:
        case Ability::MoveSpeed:
            return true;
        default:
            return false;
    }
}

bool BuffAbilityChange::AddToStat(Unit& owner, int code, float v, Floor* floor) {
    CharacterData& stats = owner.myUnitData;
    switch (static_cast<Ability>(code)) {
        case Ability::AttackSpeed:
            if (floor != nullptr)
                AddWithFloor(stats.attackSpeed, v, kAttackSpeedFloor, *floor);
            else
                stats.attackSpeed += v;
            return true;
        case Ability::AddAttackDamage:
            stats.attack += static_cast<int>(v);
            return true;
        case Ability::AddAvoid:
            stats.avoid += v;
            return true;
        case Ability::AddMaxHp:
            stats.hp += static_cast<int>(v);
            // The maximum is changed first so that current HP is set to the new one; a negative v
            // likewise sets HP to the lowered maximum.
            owner.SetCurrentHP(stats.hp);
            return true;
        case Ability::AddDefense:
            stats.defense += static_cast<int>(v);
            return true;
        case Ability::AddCritical:
            stats.critical += v;
            return true;
        case Ability::AddCriticalDamage:
            stats.criticalDamage += v;
            return true;
        case Ability::MoveSpeed:
            if (floor != nullptr)
                AddWithFloor(stats.movement, v, 0.0f, *floor);
            else
                stats.movement += v;
            return true;
        default:
            return false;
    }
}

void BuffAbilityChange::Enter(Unit& owner, BuffState<Unit>& buff, Floor& floor) {
    const float v = buff.ApplyValue;
    // Additive codes end here with EffectName untouched, so the switch below acts only on the
    // rest.
    if (AddToStat(owner, buff.AbilityIndex, v, &floor))
        return;
    CharacterData& stats = owner.myUnitData;
    const bool boss = owner.IsRaidBoss();
    switch (static_cast<Ability>(buff.AbilityIndex)) {
        case Ability::Vampire:
            owner.vampireattack = true;
            break;
        case Ability::Heal:
            // The ban is tested only on entry, and a banned heal names no effect either. Healed HP
            // stays, as Revert has no case for it.
            if (!owner.heallBan) {
                owner.AddCurrentHP(static_cast<int>(v));
                buff.EffectName = "Recovery_Effect";
            }
            break;
        case Ability::Stun:
            // A raid boss gets neither the state change nor the effect name.
            if (!boss) {
                owner.ChangeState(State_Stun::Instance());
                buff.EffectName = "Conditionstun_Effect";
            }
            break;
        case Ability::SkillBan:
            if (!boss) {
                owner.skillBan = true;
                buff.EffectName = "Silence_Effect";
            }
            break;
        case Ability::HealBan:
            if (!boss)
                owner.heallBan = true;
            break;
        case Ability::Resurrection:
            owner.isresurrection = true;
            break;
        case Ability::DamageDecrease:
            // Only the effect is named here; no stat or flag of the owner changes.
            buff.EffectName = "Shield_Effect";
            break;
        case Ability::AddProperty:
            stats.specification = static_cast<int>(v);
            if (const char* effect = PropertyEffect(stats.specification))
                buff.EffectName = effect;
            break;
        case Ability::Fascination:
            if (!boss) {
                owner.ChangeState(State_Fascination::Instance());
                buff.EffectName = "waterdrop_Effect";
            }
            break;
        case Ability::WaterPrison:
            if (!boss) {
                // Uses the same state as Stun, but Revert groups it with Fascination, where
                // effectobj is left alone.
                owner.ChangeState(State_Stun::Instance());
                buff.EffectName = "waterdrop_Effect";
            }
            break;
        case Ability::DamageImmune:
            owner.damageimmune = true;
            buff.EffectName = "WindSword_Shield_Effect";
            break;
        default:
            break;
    }
}

void BuffAbilityChange::Revert(Unit& owner, const BuffState<Unit>& buff, const Floor& floor,
                               engine::GameObject* effectobj) {
    const float v = buff.ApplyValue;
    CharacterData& stats = owner.myUnitData;
    const bool boss = owner.IsRaidBoss();
    switch (static_cast<Ability>(buff.AbilityIndex)) {
        case Ability::Vampire:
            // The flag is cleared outright, with no count of other buffs that set it, so for
            // on/off codes this call belongs to the last buff of the code.
            owner.vampireattack = false;
            break;
        case Ability::AttackSpeed:
            RevertWithFloor(stats.attackSpeed, v, kAttackSpeedFloor, floor);
            break;
        case Ability::Stun:
            if (!boss) {
                owner.ChangeState(State_SeachTarget::Instance());
                if (effectobj != nullptr)
                    engine::Object::Destroy(effectobj);
            }
            break;
        case Ability::AddAttackDamage:
            RevertInt(stats.attack, v);
            break;
        case Ability::SkillBan:
            owner.skillBan = false;
            break;
        case Ability::HealBan:
            owner.heallBan = false;
            break;
        case Ability::AddAvoid:
            stats.avoid += v >= 0.0f ? -v : std::abs(v);
            break;
        case Ability::AddMaxHp:
            RevertInt(stats.hp, v);
            // With a maximum of 1200 going back to 1000, HP of 1100 is cut to 1000 while HP of 700
            // stays.
            if (owner.CurrentHP() > stats.hp)
                owner.SetCurrentHP(stats.hp);
            break;
        case Ability::AddDefense:
            RevertInt(stats.defense, v);
            break;
        case Ability::AddCritical:
            stats.critical -= v;
            break;
        case Ability::AddCriticalDamage:
            stats.criticalDamage -= v;
            break;
        case Ability::Resurrection:
            owner.isresurrection = false;
            break;
        case Ability::MoveSpeed:
            RevertWithFloor(stats.movement, v, 0.0f, floor);
            break;
        case Ability::AddProperty:
            // The element comes from the unit's default data, not from a value saved on entry, and
            // is 0 without that data.
            stats.specification = owner.defaultUnitData ? owner.defaultUnitData->specification : 0;
            break;
        case Ability::Fascination:
        case Ability::WaterPrison:
            if (!boss)
                owner.ChangeState(State_SeachTarget::Instance());
            break;
        case Ability::DamageImmune:
            owner.damageimmune = false;
            break;
        default:
            break;
    }
}
