#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/UnitSkillController.h"
#include "engine/core/Time.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;
using Passive = ZUG::eSkillPassiveRequirement;

class Cooldowns : public BattleTest {
protected:
    // A unit with a normal attack (1 s), an automatic skill (30 s), an active skill (20 s) and
    // a passive skill (10 s) of the given kind; no opponent, so no state fires a skill.
    Unit* Caster(Passive kind = Passive::NoCondition, float reqValue = 0.0f) {
        UseSkills({Skill(1001, 1.0f), Skill(3001, 30.0f, 7.0f), Skill(2001, 20.0f),
                   Skill(4001, 10.0f, 0.0f, static_cast<int>(kind), reqValue)});
        CharacterData row = Row(1000, 1.5f);
        row.normalSlot = 1001;
        row.autoskillSlot = 3001;
        row.activeSlot = 2001;
        row.passiveSlot = 4001;
        return AddUnit(row, Team::Friend, {});
    }
};

struct ScaleCase {
    float timeScale;
    int frames;  // of 1/8 s of real time
    float autoLeft;
    float activeLeft;
    bool autoReady;
    bool activeReady;
};

TEST_F(Cooldowns, TimersRunOnScaledTimeAndHoldAtTimeScaleZero) {
    for (const ScaleCase& c :
         {ScaleCase{1.0f, 8, 2.0f, 1.0f, false, false}, ScaleCase{2.0f, 8, 1.0f, 0.0f, false, true},
          ScaleCase{2.0f, 12, 0.0f, 0.0f, true, true},
          ScaleCase{0.0f, 40, 3.0f, 2.0f, false, false}}) {
        Unit* unit = Caster();
        StartBattle();
        engine::Time::SetTimeScale(c.timeScale);
        Step(c.frames);
        EXPECT_EQ(unit->autoSkillTimer, c.autoLeft) << "x" << c.timeScale << ", " << c.frames;
        EXPECT_EQ(unit->activeSkillTimer, c.activeLeft) << "x" << c.timeScale;
        EXPECT_EQ(unit->autoSkillChecker, c.autoReady) << "x" << c.timeScale;
        EXPECT_EQ(unit->activeSkillChecker, c.activeReady) << "x" << c.timeScale;
        engine::Object::Destroy(unit->GetGameObject());
        Battle().FriendList.clear();
        engine::Time::SetTimeScale(1.0f);
        Step(1);
    }
}

TEST_F(Cooldowns, NoTimerRunsBeforeTheBattle) {
    Unit* unit = Caster();
    Step(40);
    EXPECT_EQ(unit->autoSkillTimer, 3.0f);
    EXPECT_FALSE(unit->normalAttackChecker);
    StartBattle();
    Step(1);
    EXPECT_TRUE(unit->normalAttackChecker);
}

TEST_F(Cooldowns, OnlyTheActiveTimerIsHeldAtZero) {
    Unit* unit = Caster();
    StartBattle();
    Step(16);  // 2 s: the active skill (2 s) and the normal attack are ready
    EXPECT_EQ(unit->activeSkillTimer, 0.0f);
    EXPECT_EQ(unit->attackTimer, -2.0f);  // the normal attack waits on, below 0
    EXPECT_TRUE(unit->normalAttackChecker);
    EXPECT_TRUE(unit->activeSkillChecker);
}

TEST_F(Cooldowns, ABanTurnsTheSkillsOffAtOnceWhileTheirTimersRunOn) {
    Unit* unit = Caster();
    StartBattle();
    Step(16);
    ASSERT_TRUE(unit->activeSkillChecker);
    ASSERT_TRUE(unit->passiveSkillChecker);
    unit->skillBan = true;
    Step(1);
    EXPECT_FALSE(unit->activeSkillChecker);
    EXPECT_FALSE(unit->passiveSkillChecker);
    EXPECT_FALSE(unit->autoSkillChecker);
    EXPECT_TRUE(unit->normalAttackChecker);  // a ban does not reach the normal attack
    Step(7);                                 // 3 s: the automatic cooldown passed under the ban
    EXPECT_EQ(unit->autoSkillTimer, 0.0f);
    EXPECT_FALSE(unit->autoSkillChecker);
    unit->skillBan = false;
    Step(1);
    EXPECT_TRUE(unit->autoSkillChecker);
    EXPECT_TRUE(unit->activeSkillChecker);
    EXPECT_TRUE(unit->passiveSkillChecker);
}

TEST_F(Cooldowns, WithoutAutomaticCastingTheActiveFlagKeepsItsValue) {
    Unit* unit = Caster();
    StartBattle();
    unit->useAutoSkill = false;
    Step(16);
    EXPECT_EQ(unit->activeSkillTimer, 0.0f);
    EXPECT_FALSE(unit->activeSkillChecker);  // never true by itself
    unit->useAutoSkill = true;
    Step(1);
    ASSERT_TRUE(unit->activeSkillChecker);
    unit->useAutoSkill = false;  // switched off while ready: the unit still casts it
    Step(1);
    EXPECT_TRUE(unit->activeSkillChecker);
}

struct PassiveCase {
    const char* name;
    Passive kind;
    float reqValue;
    int hp;
    int attacks;
    int hits;
    bool ready;
};

void PrintTo(const PassiveCase& c, std::ostream* os) {
    *os << c.name;
}

class PassiveConditions : public Cooldowns, public ::testing::WithParamInterface<PassiveCase> {};

TEST_P(PassiveConditions, DecideWhenThePassiveIsReady) {
    const PassiveCase& c = GetParam();
    Unit* unit = Caster(c.kind, c.reqValue);
    unit->SetCurrentHP(c.hp);
    unit->normalattackcount = c.attacks;
    unit->normalhitcount = c.hits;
    StartBattle();
    Step(8);  // the passive cooldown (1 s) has passed
    EXPECT_EQ(unit->passiveSkillChecker, c.ready);
}

INSTANTIATE_TEST_SUITE_P(
    Cooldowns, PassiveConditions,
    ::testing::Values(
        PassiveCase{"NoCondition", Passive::NoCondition, 0.0f, 1000, 0, 0, true},
        PassiveCase{"UnderHpAt300", Passive::UnderHp, 0.3f, 300, 0, 0, true},
        PassiveCase{"UnderHpAt301", Passive::UnderHp, 0.3f, 301, 0, 0, false},
        PassiveCase{"ThirdAttack", Passive::NormalAttackCount, 3.0f, 1000, 3, 0, true},
        PassiveCase{"SecondAttack", Passive::NormalAttackCount, 3.0f, 1000, 2, 0, false},
        PassiveCase{"FourthHit", Passive::NormalHitCount, 4.0f, 1000, 0, 4, true},
        PassiveCase{"ThirdHit", Passive::NormalHitCount, 4.0f, 1000, 0, 3, false},
        PassiveCase{"DieWhileAlive", Passive::Die, 0.0f, 1000, 0, 0, false},
        PassiveCase{"KindMinusOne", Passive::Non, 0.0f, 1000, 9, 9, false},
        PassiveCase{"KindFive", Passive::MAX, 0.0f, 1000, 9, 9, false}),
    CaseName<PassiveCase>);

TEST_F(Cooldowns, APassiveStaysReadyUntilItFiredAndAnHpPassiveFiresOnce) {
    Unit* unit = Caster(Passive::UnderHp, 0.3f);
    unit->SetCurrentHP(250);
    StartBattle();
    Step(8);
    ASSERT_TRUE(unit->passiveSkillChecker);
    unit->SetCurrentHP(900);  // healed: it stays ready, the condition is not tested again
    Step(1);
    EXPECT_TRUE(unit->passiveSkillChecker);
    // Once an HP passive has fired, no passive of the unit becomes ready again.
    unit->GetUnitSkillController()->SetUsePassiveSkill(true);
    unit->SetCurrentHP(100);
    Step(1);
    EXPECT_FALSE(unit->passiveSkillChecker);
    EXPECT_FALSE(unit->GetUnitSkillController()->PassiveSkillRequirementCheck());
}

}  // namespace
}  // namespace battletest
