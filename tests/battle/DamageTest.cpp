// The two damage formulas and the element triangle, checked to the float in single precision,
// with the rolls scripted so every case says which draws it makes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BuffAllocator.h"
#include "battle/BuffState_HeroBuff.h"
#include "battle/BuffState_SkillAbility.h"
#include "battle/UnitSkillManager.h"
#include "enums/SkillEnums.h"
#include "state/ModeManager.h"

namespace {

using battletest::BattleTest;
using battletest::Row;
using battletest::ScriptedRolls;

constexpr int kDamageDecrease = static_cast<int>(ZUG::eSkillAbilityType::DamageDecrease);

struct NormalHitCase {
    std::string name;
    int attackerElement = 0;
    float criticalDamage = 1.0f;
    int targetHp = 1000;
    int targetElement = 0;
    int defense = 20;
    float avoid = 0.0f;
    float critical = 0.0f;
    float damageDecrease = 0.0f;
    std::vector<int> rolls = {};
    int expectedDamage = 0;
    int expectedDraws = 0;
};

void PrintTo(const NormalHitCase& c, std::ostream* os) {
    *os << c.name;
}

class NormalHit : public BattleTest, public ::testing::WithParamInterface<NormalHitCase> {};

// The attacker has attack 100 in every row.
TEST_P(NormalHit, DealsTheFormulaDamageInSinglePrecision) {
    const NormalHitCase& c = GetParam();
    CharacterData attackerRow = Row(1000, 10.0f);
    attackerRow.specification = c.attackerElement;
    attackerRow.criticalDamage = c.criticalDamage;
    CharacterData targetRow = Row(c.targetHp, 10.0f);
    targetRow.specification = c.targetElement;
    targetRow.defense = c.defense;
    targetRow.avoid = c.avoid;
    targetRow.critical = c.critical;
    Unit* attacker = AddUnit(attackerRow, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(targetRow, ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    if (c.damageDecrease > 0.0f) {
        target->StateController().AddBuffState(std::make_shared<BuffState_SkillAbility>(
            attacker, kDamageDecrease, 10.0f, 900, c.damageDecrease));
    }
    ScriptedRolls& rolls = ScriptRolls(c.rolls);

    UnitSkillManager::GetInstance()->TargetNormalAttackDamage(attacker, target);

    EXPECT_EQ(c.targetHp - target->CurrentHP(), c.expectedDamage);
    EXPECT_EQ(rolls.draws, c.expectedDraws);
    EXPECT_EQ(attacker->normalattackcount, 1);
    EXPECT_EQ(target->normalhitcount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NormalHit,
    ::testing::Values(
        // A defence above the attack still deals 1; rates of 0 draw nothing.
        NormalHitCase{.name = "DefenceAboveAttackDealsOne", .defense = 150, .expectedDamage = 1},
        // flame on Earth: 100 x 1.2f is 120.0000076 in single precision, rounded up to 121; the
        // target's rates rise by 0.2 (20 %: draws of 21 miss both).
        NormalHitCase{.name = "FlameOnEarthRoundsUp",
                      .attackerElement = 1,
                      .targetElement = 3,
                      .rolls = {21, 21},
                      .expectedDamage = 101,
                      .expectedDraws = 2},
        // flame on Water: x 0.9; avoid -0.1 and critical -0.15 leave no chance: no draws.
        NormalHitCase{.name = "FlameOnWaterWeakensAndDrawsNothing",
                      .attackerElement = 1,
                      .targetElement = 2,
                      .defense = 0,
                      .critical = 0.05f,
                      .expectedDamage = 90},
        // Water on flame is strong, Earth on Water strong, Earth on flame reverse.
        NormalHitCase{.name = "WaterOnFlameIsStrong",
                      .attackerElement = 2,
                      .targetElement = 1,
                      .rolls = {21, 21},
                      .expectedDamage = 101,
                      .expectedDraws = 2},
        NormalHitCase{.name = "EarthOnFlameIsReverse",
                      .attackerElement = 3,
                      .targetElement = 1,
                      .expectedDamage = 70},
        // An avoided hit deals 80 % and no critical roll follows.
        NormalHitCase{.name = "AvoidedDealsEightyPercent",
                      .avoid = 0.5f,
                      .critical = 1.0f,
                      .rolls = {50, 1},
                      .expectedDamage = 64,
                      .expectedDraws = 1},
        // The defender's own critical rate decides (0.3f x 100 is 30.0000012: 31 %).
        NormalHitCase{.name = "DefenderCriticalRateMultiplies",
                      .criticalDamage = 1.5f,
                      .critical = 0.3f,
                      .rolls = {31},
                      .expectedDamage = 120,
                      .expectedDraws = 1},
        NormalHitCase{.name = "CriticalChanceStopsAtEightyFive",
                      .criticalDamage = 1.5f,
                      .critical = 0.9f,
                      .rolls = {86},
                      .expectedDamage = 80,
                      .expectedDraws = 1},
        NormalHitCase{
            .name = "DamageDecreaseTakesItsShare", .damageDecrease = 0.25f, .expectedDamage = 60},
        NormalHitCase{.name = "OverkillTakesTheRemainingHp", .targetHp = 30, .expectedDamage = 30}),
    battletest::CaseName<NormalHitCase>);

TEST_F(BattleTest, ElementTriangle) {
    struct Entry {
        int attacker, target;
        float damage, critical, avoid;
    };
    const Entry table[] = {
        {1, 3, 0.2f, 0.2f, 0.2f},     {3, 2, 0.2f, 0.2f, 0.2f},     {2, 1, 0.2f, 0.2f, 0.2f},
        {1, 2, -0.1f, -0.15f, -0.1f}, {2, 3, -0.1f, -0.15f, -0.1f}, {3, 1, -0.1f, -0.15f, -0.1f},
        {1, 1, 0.0f, 0.0f, 0.0f},     {0, 3, 0.0f, 0.0f, 0.0f},     {2, 4, 0.0f, 0.0f, 0.0f},
    };
    for (const Entry& e : table) {
        SCOPED_TRACE(std::to_string(e.attacker) + " on " + std::to_string(e.target));
        const auto p = Battle().CalcProperty(e.attacker, e.target);
        EXPECT_EQ(p[0], e.damage);
        EXPECT_EQ(p[1], e.critical);
        EXPECT_EQ(p[2], e.avoid);
    }
}

TEST_F(BattleTest, RollsDrawOncePerRollAndNeverForNoChance) {
    ScriptedRolls& rolls = ScriptRolls({100, 100, 85, 86});
    EXPECT_FALSE(Battle().CalcAviodRate(-0.5f));
    EXPECT_FALSE(Battle().CalcCriticalRate(0.0f));
    EXPECT_EQ(rolls.draws, 0);
    EXPECT_TRUE(Battle().CalcAviodRate(1.5f));      // capped at 100: a draw of 100 avoids
    EXPECT_FALSE(Battle().CalcCriticalRate(1.5f));  // capped at 85: 100 is no critical
    EXPECT_TRUE(Battle().CalcCriticalRate(1.5f));
    EXPECT_FALSE(Battle().CalcCriticalRate(1.5f));
    EXPECT_EQ(rolls.draws, 4);
}

TEST_F(BattleTest, AnImmuneTargetTakesNothingButTheAttackCounts) {
    Unit* attacker = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    target->damageimmune = true;
    ScriptRolls({});
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    skills->TargetNormalAttackDamage(attacker, target);
    skills->TargetSkillAttackDamage(attacker, target, 1, 50.0f);
    skills->TargetNormalAttackDamage(attacker, nullptr);
    EXPECT_EQ(target->CurrentHP(), 500);
    EXPECT_EQ(attacker->normalattackcount, 1);
    EXPECT_EQ(target->normalhitcount, 0);
}

struct SkillHitCase {
    std::string name;
    int valueType;
    float value;
    int targetHp;
    int expectedHp;
};

void PrintTo(const SkillHitCase& c, std::ostream* os) {
    *os << c.name;
}

class SkillHit : public BattleTest, public ::testing::WithParamInterface<SkillHitCase> {};

TEST_P(SkillHit, DealsTheAmountWithoutDefenceOrRolls) {
    const SkillHitCase& c = GetParam();
    Unit* owner = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    CharacterData targetRow = Row(c.targetHp, 10.0f);
    targetRow.defense = 500;
    targetRow.hp = 1000;
    Unit* target = AddUnit(targetRow, ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    target->SetCurrentHP(c.targetHp);
    ScriptedRolls& rolls = ScriptRolls({});
    UnitSkillManager::GetInstance()->TargetSkillAttackDamage(owner, target, c.valueType, c.value);
    EXPECT_EQ(target->CurrentHP(), c.expectedHp);
    EXPECT_EQ(rolls.draws, 0);
    EXPECT_EQ(owner->normalattackcount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SkillHit,
    ::testing::Values(SkillHitCase{"IntegerAmount", 1, 50.9f, 400, 350},
                      // Percent: the attack plus that fraction of it (100 + 150).
                      SkillHitCase{"PercentAddsAFractionOfTheAttack", 2, 1.5f, 400, 150},
                      SkillHitCase{"NoMoreThanTheRemainingHp", 1, 900.0f, 400, 0},
                      // As worded: a negative amount raises the target's HP.
                      SkillHitCase{"NegativeAmountRaisesHp", 1, -20.0f, 400, 420},
                      SkillHitCase{"FelledTargetTakesNothing", 1, 50.0f, 0, 0}),
    battletest::CaseName<SkillHitCase>);

// Only characters the player fielded have rows; damage counts while the battle is in progress,
// kills always; in the boss raid hits on summoned units count for neither.
TEST_F(BattleTest, StatisticsCountDamageAndKillsOfFieldedCharacters) {
    CharacterData friendRow = Row(1000, 10.0f);
    friendRow.characterIndex = 7;
    Unit* attacker = AddUnit(friendRow, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(150, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    Battle().SetBattleInfo(7);
    ScriptRolls({});
    UnitSkillManager* skills = UnitSkillManager::GetInstance();

    skills->TargetSkillAttackDamage(attacker, target, 1, 10.0f);  // before the battle
    EXPECT_EQ(Battle().GetUnitBattleInfo(7)->damagecount, 0);
    StartBattle();
    skills->TargetNormalAttackDamage(attacker, target);            // 100 - 0
    skills->TargetSkillAttackDamage(attacker, target, 1, 100.0f);  // the last 40
    const BattleInfo* info = Battle().GetUnitBattleInfo(7);
    EXPECT_EQ(info->damagecount, 140);
    EXPECT_EQ(info->killcount, 1);
    EXPECT_EQ(Battle().BattleTotalDamage, 140);

    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::BossRaid;
    Unit* summoned = AddUnit(Row(50, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 30});
    summoned->isSkillCreateUnit = true;
    skills->TargetSkillAttackDamage(attacker, summoned, 1, 100.0f);
    EXPECT_EQ(summoned->CurrentHP(), 0);
    EXPECT_EQ(info->damagecount, 140);
    EXPECT_EQ(info->killcount, 1);
    // A friend hitting a friend counts nothing either.
    Unit* ally = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Friend, {5, 0, 0});
    skills->TargetSkillAttackDamage(attacker, ally, 1, 10.0f);
    EXPECT_EQ(info->damagecount, 140);
}

// A vampire hero buff heals on normal hits by the damage x (value x 100), with the remaining HP
// as the base on an overkill; a skill buff's vampire carries 0 and heals nothing there, while a
// vampire owner's skill hit gains the damage directly, past its maximum.
TEST_F(BattleTest, VampireHealsFromTheDamageDealt) {
    Unit* attacker = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(30, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    ScriptRolls({});
    attacker->SetCurrentHP(500);
    attacker->StateController().AddBuffState(std::make_shared<BuffState_SkillAbility>(
        attacker, static_cast<int>(ZUG::eSkillAbilityType::Vampire), 10.0f, 901, 0.0f));
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    Unit* other = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 40});
    skills->TargetNormalAttackDamage(attacker, other);
    EXPECT_EQ(attacker->CurrentHP(), 500);

    attacker->StateController().AddBuffState(std::make_shared<BuffState_HeroBuff>(
        attacker, static_cast<int>(ZUG::eSkillAbilityType::Vampire), 501, 1, 0.05f));
    skills->TargetNormalAttackDamage(attacker, target);
    EXPECT_EQ(target->CurrentHP(), 0);
    EXPECT_EQ(attacker->CurrentHP(), 650);  // 30 x (0.05 x 100)

    attacker->SetCurrentHP(1000);
    skills->TargetSkillAttackDamage(attacker, other, 1, 75.0f);
    EXPECT_EQ(attacker->CurrentHP(), 1075);
}

}  // namespace
