#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "tables/MonoSingleton.h"

class Formation;
class Projectile;
class SkillBuff;
class Unit;
class UnitSkill;

/// Turns skill rows into effects on units: the target list of each of a skill's four ability
/// groups, damage, timed and cycle buffs, teleports, flights, summons and weapon changes, and the
/// hero and formation buffs of a battle's start. Lives for the whole run; its only state of its
/// own is the running buff number, which is never reset.
///
/// Target lists are computed into buffers kept here, one per nesting level (an ability may kill
/// a unit whose on-death passive applies a skill of its own), so applying a skill allocates
/// nothing once the buffers have grown to the battle's size.
class UnitSkillManager : public MonoSingleton<UnitSkillManager> {
    ENGINE_COMPONENT(UnitSkillManager)
public:
    UnitSkillManager();

    /// The next buff number: every buff made for a skill ability takes it, then it grows by one;
    /// the battle start draws one per buff-carrying hero the same way. 0 at creation.
    int BuffGUID = 0;

    /// Applies the skill in `skillSlotType` (ZUG::eSkillSlotType) of `Owner`: nothing at all
    /// without a standard target or a skill in that slot; otherwise for groups 1 to 4 in order,
    /// the group's target list (BattleManager::GetSkillTargetList with the skill's range, angle,
    /// count, centre and target type and the group's distinguish) is computed after the previous
    /// group was applied, and the group's ability is applied to each unit of it in order.
    void SkillStart(Unit* Owner, int skillSlotType, Unit* standardTarget);
    /// The same for a projectile's hit: `skilldata` is the row, the target lists are those of
    /// the projectile (BattleManager::GetBulletSkillTargetList) and its owner is the attacker.
    /// Nothing when the projectile's owner is gone.
    void SkillStart(Projectile* bullet, int skillSlotType, Unit* standardTarget,
                    const UnitSkill& skilldata);
    /// One ability on one unit, by its code (ZUG::eSkillAbilityType): damage (the normal-attack
    /// formula from the normal slot, the skill formula from any other), timed buffs, cycle buffs
    /// (DotHeal, DotDamage), a teleport of the attacker to the target, a summon at the
    /// attacker's position, the attacker's flight or jump onto the target, a weapon change.
    /// Push, Resurrection, AddGold, MesmerizeImmune and unknown codes do nothing.
    void ApplySkillAbility(Unit* Attacker, Unit* TargetUnit, int skillType, int ValueType,
                           float Maxtime, float Value, int variation, int AbilityIndex);
    /// The number an ability applies: `value` for the Integer value type; otherwise `value`
    /// times a base of its code (Heal and DotHeal the attacker's table attack, or `value` alone
    /// without an attacker; AttackSpeed, AddAttackDamage, AddMaxHp and AddDefense the target's
    /// table interval, attack, HP and defence; every other code no base). Remove negates the
    /// result, except for AttackSpeed, whose sign comes from the table.
    float CalcValue(int valuetype, const Unit* Attacker, float value, int AbilityType,
                    int ValueVari, const Unit* Target) const;
    /// Moves the attacker onto the target's position and sends it searching; nothing without a
    /// target.
    void SkillTeleport(Unit* Attacker, Unit* Target);
    /// Summons the character `CharCode` for `teamtype` at `Createpos`: a hero or army unit on
    /// its model (the enemy colouring for the opposing side), marked as made by a skill, in its
    /// side's list and under its side's parent, idle, on no tile; a friendly summon gets a
    /// statistics row. Nothing for an unknown character, a missing model or a unit type that is
    /// neither a hero nor an army unit (no object is left behind).
    void CreateObjectSkill(int CharCode, int teamtype, const glm::vec3& Createpos);
    /// Turns the attacker into the character `CharCode`: a new unit on the same side at the same
    /// place with the attacker's current HP, then the attacker's HP becomes 0 so it dies at its
    /// next step. When no new unit can be made (unknown character, missing model, another unit
    /// type) the attacker stays as it was.
    void ChangeWeapon(Unit* Attacker, int CharCode);
    /// One ability of a hero's buff row on one unit: the value (CalcValue), the hero's buff
    /// number, a hero buff on the target, and a death action on the hero that takes the buff
    /// back when the hero dies. Nothing without a buff row or a target.
    void ApplyHeroBuffAbility(Unit* Attacker, const SkillBuff* AttackerSkillData, Unit* TargetUnit,
                              int abilityEx, float exValueType, float value, int exVariation,
                              int heroBuffNumber);
    /// A formation's two bonuses added to the target's own stat copy for the whole battle
    /// (attack interval, attack, avoid, HP with the current HP set to it, defence, critical rate
    /// and damage, movement), without a floor; other codes nothing.
    void ApplyFormationBuffAbility(const Formation* formationdata, Unit* TargetUnit);

    /// A normal attack's hit on the target (the normal-attack formula, BattleManager's
    /// NormalAttackDamage): at most the target's HP is taken; the statistics count damage and a
    /// kill when the sides differ (not on a summoned target in the boss raid); a vampire hero
    /// buff heals the attacker; the target's hit count and the attacker's attack count grow.
    /// An immune or already felled target only counts the attack. Nothing without a target.
    void TargetNormalAttackDamage(Unit* Attacker, Unit* Target);
    /// A skill's hit: `Skillvalue` for an Integer value type, else the owner's attack plus that
    /// fraction of it, truncated, at most the target's HP; statistics as for the normal attack;
    /// a vampire owner gains the damage in HP directly. Nothing without a target, or on an
    /// immune or felled one.
    void TargetSkillAttackDamage(Unit* Owner, Unit* ApplyTarget, int Skillvaluetype,
                                 float Skillvalue);

private:
    // A target buffer for the current nesting level of skill applications.
    class TargetBuffer {
    public:
        explicit TargetBuffer(UnitSkillManager& owner);
        ~TargetBuffer();
        TargetBuffer(const TargetBuffer&) = delete;
        TargetBuffer& operator=(const TargetBuffer&) = delete;
        std::vector<Unit*>& List() { return *owner_.targetBuffers_[level_]; }

    private:
        UnitSkillManager& owner_;
        std::size_t level_;
    };

    // The new unit of a summon or weapon change, on its side's list and parent, idle at
    // `position`; null when none could be made.
    Unit* SpawnUnit(int CharCode, int teamtype, const glm::vec3& position, bool summoned);
    // Damage and kill statistics of a hit of `attacker` on `target`.
    void CountHit(const Unit& attacker, const Unit& target, int damage) const;

    // Each level's list has a fixed home, so a deeper level joining never moves a list in use.
    std::vector<std::unique_ptr<std::vector<Unit*>>> targetBuffers_;
    std::size_t depth_ = 0;
};
