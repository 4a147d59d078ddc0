#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleInfo.h"
#include "battle/ReciveStageReward.h"
#include "battle/ViewRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "enums/BattleEnums.h"
#include "enums/UnitEnums.h"
#include "state/DailyDungeonRewardData.h"
#include "state/PvpBattleResult.h"
#include "state/PvpHeroBattleResult.h"
#include "state/PvpRivalDeckData.h"
#include "state/RequestCallback.h"
#include "tables/MonoSingleton.h"

namespace engine {
class Transform;
}  // namespace engine

class BattleView;
class ColliderProjectile;
class HeroUnit;
class Projectile;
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
    /// Seconds of real time between the end of a battle and its result report.
    static constexpr double kResultDelaySeconds = 3.0;

    /// Whether the opposing side can be fought: built (its units are what there is), still on
    /// its way (a rival's deck requested and not arrived), or failed to load (no rival, or its
    /// deck could not be read). The start is refused unless it is built.
    enum class EnemySide { Built, OnItsWay, FailedToLoad };

    // --- Reset and start ----------------------------------------------------------------------
    /// Prepares the singletons for a new battle: phase and outcome none, unit numbers from 1,
    /// the boards gone and no deck chosen, every list, count, flag, reply record and arena value
    /// back to its start, the stale arena score polling stopped, the second music track off,
    /// buff numbers from 0, the effect pool gone, and the whole inventory asked for again. The
    /// chosen speed stays.
    void Reset_BattleManager();
    /// Leaves the placement phase (nothing in any other phase, or while the opposing side is
    /// not built): units without a tile die, every unit starts searching, skill buttons, hero
    /// bars, hero and formation buffs, the speed and the automatic skills, the deck save, the
    /// arena start reports; then the start power, the end check (a side that is empty ends the
    /// battle here), the camera view, the battle music, and the boards hidden. In arena defence
    /// only the part from the start power on runs.
    void StartBattle();
    /// The active-skill button of a unit ("prefab/Ingame/ActiveSkillIconUnit") under the
    /// screen's skill panel at scale 0.45.
    void CreateSkillIcon(Unit* SkillOwner);
    /// Every unit with a hero-buff row casts it once, friends first: a buff number each, the
    /// row's four abilities on their targets; a friendly 1030 ability sets HeroBuffKillBouns.
    void StartUnitHeroBuff();
    /// One hero-buff ability of `UseUnitList` (the caster) on its targets by `distinguish`: 1 the
    /// caster's side (itself included), 2 the other side, 3 friends then enemies, else none.
    void HeroBuffApply(int distinguish, Unit* UseUnitList, int abilityEx, int exValueType,
                       float value, int exVariation, int buffNumber);
    /// In a hero battle, the player's formation row on every friend and the rival's on every
    /// enemy.
    void FormationBuffApply();
    /// The power of a team (ZUG::eUnitTeamType): the friends' sum; the enemies' sum, in a normal
    /// stage and the gold and gem dungeons scaled by the stage's first NPC factors and rounded
    /// up; 0 for any other team.
    int GetPowerRating(int teamtype);
    /// Every friendly unit's automatic active skill on or off.
    void UnitUseActiveAutoSkillSwitch(bool enable);
    /// How many friendly units have this unit type (1 army unit, 2 hero).
    int GetCurrentUnitCount(int UnitType) const;
    /// The first friendly unit placed from the record with this army_idx, or null.
    Unit* GetPlayerUnitObject(int armyIndex) const;

    // --- The frame and the end ----------------------------------------------------------------
    /// The battle-wide step of an unpaused frame, before the units' steps: in a running arena
    /// attack the timer (shown from 60 s left, the end check at 0); in a running raid the damage
    /// counter; after the end, the arena result once both its replies have arrived.
    void BattleUpdate();
    /// Ends the battle when a side has no live unit (no friendly unit: Defeated, else no enemy:
    /// Victory) or, when the arena time has run out, by the numbers of live units, sending every
    /// unit to idle; then each mode's result handler. Nothing once the battle has ended, so the
    /// handlers run once per battle.
    void BattleResultCheck();
    /// The arena attack's reports: the score once the match number is known (3 s of game time
    /// later against an empty deck), the reward at once.
    void ArenaBattleResult(ZUG::eBattleState state, float result);
    /// The normal stage's and the daily dungeons' report, 3 s of real time after the end.
    void NormalStageBattleResult(ZUG::eBattleState state, float result);
    /// The raid's report, 3 s of real time after the end.
    void BossRaidResult(ZUG::eBattleState state, float result);
    /// The hero battle's report, 3 s of real time after the end.
    void HeroBattleResult(ZUG::eBattleState state, float result);
    /// The total damage as text: plain decimal below 100000, else in thousands ("K", one
    /// decimal) below 100000000 and in millions ("M") from there.
    std::string GetBattleInfoTotalDamageToString() const;

    // --- Result routines and replies ----------------------------------------------------------
    engine::Routine StageClearDelay(float result);
    engine::Routine DailyDungeonClearDelay(float result, int stage);
    engine::Routine BossRaidResultDelay(float result);
    engine::Routine HeroBattleResultDelay(int rivalUsn, int rivalScore, int myScore, float result,
                                          int unitCount);
    /// Looks at once and every 0.5 s of game time: ends once the score report went; sends it as
    /// soon as the match number is known.
    engine::Routine requestPvpIdxUpdatePvpPoint(int usn, int score, int myScore, float result);
    engine::Routine UpdatePvpPointDelay(int usn, int score, int myScore, float result, int pvpIdx);
    engine::Routine ArenaResultDelay();
    void ReciveStageKillReward(const WebRequestPtr& request);
    void ReciveDailyDungeonReward(const WebRequestPtr& request);
    void ReciveRaidReaultReward(const WebRequestPtr& request);
    void ReciveArenaReaultScore(const WebRequestPtr& request);
    void ReciveArenaReward(const WebRequestPtr& request);
    void ReciveHeroMatchResult(const WebRequestPtr& request, bool ok);
    /// A result report failed or its reply did not read: the screen offers the way out.
    void ResultReplyFailed();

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
    /// The amount of a skill's damage by `Attacker` as a float before it becomes whole: `value`
    /// for an Integer value type, else the attack plus that fraction of it.
    float SkillAttackDamage(const Unit& Attacker, int SkillvalueType, float value) const;
    /// SkillAttackDamage rounded up. Nothing calls it.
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
    /// The battle's heads-up display, wired by the battle scene; none without one.
    ViewRef<BattleView> UIController;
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
    /// Parsed replies of the arena and hero-arena score reports; absent before.
    std::optional<PvpBattleResult> arenaResult;
    std::optional<PvpHeroBattleResult> heroArenaResult;
    /// The arena rival's deck as received; absent until it arrived.
    std::optional<PvpRivalDeckData> CurrentArenaDeck;
    /// Parsed replies of the daily-dungeon and stage reports; absent before.
    std::optional<DailyDungeonRewardData> DailyReward;
    std::optional<ReciveStageReward> StageReward;
    /// Whether the opposing side can be fought; set by the battle scene.
    EnemySide EnemySideState = EnemySide::Built;

private:
    // Sends the arena score report: at once against a rival deck with units, else 3 s of game
    // time later.
    void SendArenaScore(int usn, int score, int myScore, float result, int matchIndex);
    // The speed rule of the start.
    void ApplyBattleSpeed();
    // The raid's damage counter shows the battle's total damage.
    void ShowDamageCount();
    // The unit count of the hero-arena reports: capped army kills plus every hero kill.
    int HeroArenaUnitCount() const;
    // The outcome of the battle as the player's result value (1, 0, 0.5; -1 for none).
    float OwnResultValue() const;

    // The arena score polling of the battle, stopped by the reset.
    engine::RoutineHandle pvpIdxPolling;

    // The rule of both target lists; `self` is the caster for the case of D 4 (null for
    // projectiles), `centreOfCaster` what centre type 1 means.
    void CollectSkillTargets(std::vector<Unit*>& result, ZUG::eUnitTeamType side, Unit* self,
                             const engine::Transform* centreOfCaster, Unit* standardTarget,
                             float SkillRange, float AngleValue, float Distinguish, int TargetCount,
                             int SkillTargetSeachType, int skillTarget);
};
