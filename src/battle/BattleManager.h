#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/BattleInfo.h"
#include "engine/Ref.h"
#include "enums/BattleEnums.h"
#include "enums/UnitEnums.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Transform;
}  // namespace engine

class ColliderProjectile;
class HeroUnit;
class Projectile;
class StageUIController;
class Unit;

/// The battle singleton whose state every part of the battle reads: both sides' live units, the
/// battle's phase and outcome, the kill counts, and the target rules of skills and projectiles.
/// It lives for the whole run; the battle reset prepares it for each battle.
class BattleManager : public MonoSingleton<BattleManager> {
    ENGINE_COMPONENT(BattleManager)
public:
    using UnitList = std::vector<engine::Ref<Unit>>;

    static constexpr int MAX_STAGE_NORMALUNIT_KILLCOUNT = 49;
    static constexpr int MAX_STAGE_HEROUNIT_KILLCOUNT = 3;
    static constexpr std::string_view BattleTimeScaleSaveKey = "BattleTimeSacle";
    static constexpr std::string_view BattleAutoSkillSaveKey = "BattleAutoSkill";
    static constexpr int RAIDBOSS_ACTIVESKILLCOUNT = 5;

    // --- The frame ----------------------------------------------------------------------------
    /// The battle-wide step of an unpaused frame, before the units' steps. The rules of each
    /// phase that live here (the arena timer, the raid damage counter) come with the battle
    /// modes; nothing runs here yet.
    void BattleUpdate();
    /// Ends the battle when a side has no live unit (no friendly unit: Defeated, else no enemy:
    /// Victory) or, when the arena time has run out, by the numbers of live units, sending every
    /// unit to idle. Called when a unit dies during the battle.
    void BattleResultCheck();

    // --- Team lists ---------------------------------------------------------------------------
    /// A side's own list (FriendList for Friend, EnemyList for Enemy); null for any other team.
    UnitList* TeamList(ZUG::eUnitTeamType team);
    /// The other side's list; null for a team that is neither side.
    UnitList* OtherTeamList(ZUG::eUnitTeamType team);

    // --- Targets ------------------------------------------------------------------------------
    /// The units one ability of a skill cast by `Attacker` reaches, as a new list (see the buffer
    /// form for the rule).
    std::vector<Unit*> GetSkillTargetList(Unit* Attacker, Unit* standardTarget, float SkillRange,
                                          float AngleValue, float Distinguish, int TargetCount,
                                          int SkillTargetSeachType, int skillTarget);
    /// The same into `result` (emptied first, its room reused). By the distinguish value D
    /// (truncated): 1 the caster's team, 2 the other team, 3 every unit of both sides (friends
    /// first, no range or count), 4 the caster alone. The centre is the standard target (centre
    /// types 0 and 2; with D 2 and a skill target other than Self it is listed first) or the
    /// caster (1). Each candidate, in list order, counts when the centre lies in the candidate's
    /// sector of SkillRange and AngleValue; a TargetCount other than 0 ends the pass once the
    /// list holds that many. Centred on the caster, the standard target is added when missing.
    /// An empty result with a range or angle of 0 becomes the standard target alone.
    void GetSkillTargetList(std::vector<Unit*>& result, Unit* Attacker, Unit* standardTarget,
                            float SkillRange, float AngleValue, float Distinguish, int TargetCount,
                            int SkillTargetSeachType, int skillTarget);
    /// The units an ability carried by a projectile reaches, as a new list.
    std::vector<Unit*> GetBulletSkillTargetList(Projectile* Attacker, Unit* standardTarget,
                                                float SkillRange, float AngleValue,
                                                float Distinguish, int TargetCount,
                                                int SkillTargetSeachType, int skillTarget);
    /// The same into `result`: the rule of GetSkillTargetList with the projectile in the caster's
    /// place (its team; centre type 1 is where it is); D 4 has no case of its own.
    void GetBulletSkillTargetList(std::vector<Unit*>& result, Projectile* Attacker,
                                  Unit* standardTarget, float SkillRange, float AngleValue,
                                  float Distinguish, int TargetCount, int SkillTargetSeachType,
                                  int skillTarget);
    /// The unit a skill aims at (ZUG::eSkillTargetType): Self the caster; NearEnemy and FarEnemy
    /// the nearest and farthest of the other side; NearFriend the nearest of its own side (the
    /// caster itself while it is listed); Hero the nearest opposing hero, else the nearest
    /// opposing unit. Lists are walked from last to first and only a strictly better distance
    /// replaces the best, so of two equal ones the later in the list wins; a unit 9999 or farther
    /// is never the nearest. Null when none qualifies.
    Unit* GetSkillTarget(int skillTargetType, Unit* Attacker);
    /// Whether a colliding projectile may affect the unit it touched, by D (truncated): 1 same
    /// team, 2 other team, 3 any; false otherwise or when either is absent.
    bool CheckColliderBulletTarget(const ColliderProjectile* Attacker, const Unit* standardTarget,
                                   float Distinguish) const;
    /// A new list from `TargetList` by ZUG::eSkillTargetSortType: Self the attacker alone; by HP
    /// or attack, high or low first (ties keep their order); by distance the one farthest or
    /// nearest unit (a null entry when none qualifies); any other type an empty list.
    /// `TargetList` is emptied. Nothing (no list) when `TargetList` is empty or the attacker
    /// absent.
    std::optional<std::vector<Unit*>> GetSkillTargetSort(std::vector<Unit*>& TargetList,
                                                         Unit* Attacker, int Sorttype);

    // --- Damage and elements ------------------------------------------------------------------
    /// The element bonus of an attacker of element `MyProperty` on a target of `TargetProperty`
    /// (ZUG::eUnitPropertyType), indexed by ZUG::eUnitPropertyValueType: flame beats Earth, Earth
    /// beats Water, Water beats flame; the strong side gets +0.2 on all three, the reverse side
    /// -0.1 damage, -0.15 critical rate and -0.1 avoid rate; anything else none.
    std::array<float, 3> CalcProperty(int MyProperty, int TargetProperty) const;
    /// One avoid roll at `AvoidRate` (1.0 = 100 %): false without a draw when the rate rounded
    /// up to whole percent is below 1, else a draw of 1 to 100 at or below that percent (at most
    /// 100).
    bool CalcAviodRate(float AvoidRate) const;
    /// The same roll for a critical hit, capped at 85 %.
    bool CalcCriticalRate(float CriticalRate) const;
    /// The normal-attack damage of `Attacker` on `Target` as a float before it becomes whole: the
    /// attack times the element bonus (rounded up), less the target's defence; an avoided hit
    /// deals 80 % and cannot be critical, otherwise the target's own critical rate may multiply
    /// it by the attacker's critical damage; the target's strongest damage decrease takes its
    /// share; at least 1. Rolls as CalcAviodRate and CalcCriticalRate.
    float NormalAttackDamage(const Unit& Attacker, const Unit& Target) const;
    /// NormalAttackDamage rounded up, touching no unit. Nothing calls it.
    int CalcNormalAttackDamage(const Unit& Attacker, const Unit& Target) const;
    /// The amount of a skill's damage rounded up: `value` for an Integer value type, else the
    /// attack plus that fraction of it. Nothing calls it.
    int CalcSkillAttackDamage(const Unit& Attacker, const Unit& Target, int SkillvalueType,
                              float value, int skillType) const;

    // --- Statistics ---------------------------------------------------------------------------
    /// Adds a statistics row for the character when it has none, then counts one more unit.
    void SetBattleInfo(int UnitIndex);
    /// Adds kills to the character's row; nothing without a row.
    void AddKillCount(int UnitIndex, int killcount);
    /// Adds damage to the character's row and the battle's total, only while the battle is in
    /// progress and the row exists.
    void AddDamageCount(int UnitIndex, int damagecount);
    /// The character's row, or null.
    const BattleInfo* GetUnitBattleInfo(int UnitIndex) const;

    // --- Kill counts --------------------------------------------------------------------------
    /// min(enemyNormalUnitKillCount, 49); writing stores the value unchanged.
    int EnemyNormalUnitKillCount() const;
    void SetEnemyNormalUnitKillCount(int count) { enemyNormalUnitKillCount = count; }
    /// min(enemyHeroUnitKillCount, 3); writing stores the value unchanged.
    int EnemyHeroUnitKillCount() const;
    void SetEnemyHeroUnitKillCount(int count) { enemyHeroUnitKillCount = count; }
    /// min(min(normal kills, 49) + hero kills, 52).
    int EnemyUnitKillCount() const;

    // --- Fields -------------------------------------------------------------------------------
    /// The player's live units in placement order; a unit leaves when it dies.
    UnitList FriendList;
    /// The opposing live units.
    UnitList EnemyList;
    ZUG::eBattleResult BattleResult = ZUG::eBattleResult::Non;
    ZUG::eBattleState BattleState = ZUG::eBattleState::Non;
    engine::Ref<HeroUnit> CurSelectHeroUnit;
    engine::Ref<HeroUnit> PreSelectHeroUnit;
    /// The battle speed chosen at start, 1 or 2.
    float IngameTimeScale = 1.0f;
    int IngameAutiSKill = 0;
    int BattleTotalDamage = 0;
    int BattleStartPowerRating = 0;
    int HeroBattleFormationIndex = -1;
    int HeroBattleEnemyForamtionIndex = 1;
    int CurrentMapID = 0;
    int CurrentStageID = 0;
    int ServerReciveKillReward = 0;
    /// The battle screen, wired by the battle scene.
    engine::Ref<StageUIController> UIController;
    int enemyNormalUnitKillCount = 0;
    int enemyHeroUnitKillCount = 0;
    /// Arena attack time left, seconds.
    float ArenaIngameTimer = 150.0f;
    int ArenaRewardGold = 0;
    bool CheckArenaRewardCallback = false;
    bool CheckArenaResultScoreCallback = false;
    bool CheckStageKillRewardCallback = false;
    /// Set and cleared by the pause popup: no battle or unit step runs while it is set.
    bool IngameBattlePause = false;
    int HeroBuffKillBouns = 0;
    /// The statistics of the characters the player fielded, by character index.
    std::map<int, BattleInfo> BattleInfoList;
    float CurrentArenaMatchBattleResult = -1.0f;
    int pvpIdx = -1;
    bool IsArenaStartServerCallback = false;

private:
    // The rule of both target lists; `self` is the caster for the case of D 4 (null for
    // projectiles), `centreOfCaster` what centre type 1 means.
    void CollectSkillTargets(std::vector<Unit*>& result, ZUG::eUnitTeamType side, Unit* self,
                             const engine::Transform* centreOfCaster, Unit* standardTarget,
                             float SkillRange, float AngleValue, float Distinguish, int TargetCount,
                             int SkillTargetSeachType, int skillTarget);
};
