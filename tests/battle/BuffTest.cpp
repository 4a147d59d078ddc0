// Buffs: overlap and revert per ability code, the floors of the attack interval and the
// movement, cycle ticks, control buffs, and lifetimes across changes of the time scale.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BuffState_HeroBuff.h"
#include "battle/BuffState_SkillAbility.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_Stun.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "enums/SkillEnums.h"
#include "state/ModeManager.h"

namespace {

using battletest::BattleTest;
using battletest::Row;
using battletest::StateOf;
using Ability = ZUG::eSkillAbilityType;

constexpr int kInteger = 1;
constexpr int kActive = static_cast<int>(ZUG::eSkillSlotType::ActiveSlot);

// A timed buff of `code` from the active slot with an Integer value.
void Apply(Unit* caster, Unit* target, Ability code, float value, float seconds) {
    UnitSkillManager::GetInstance()->ApplySkillAbility(caster, target, kActive, kInteger, seconds,
                                                       value, 1, static_cast<int>(code));
}

// Frames of the fixture (1/8 s) in `seconds`.
int Frames(float seconds) {
    return static_cast<int>(seconds * 8.0f);
}

int ChildrenNamed(const Unit& unit, const std::string& name) {
    int count = 0;
    const engine::GameObject* object = unit.GetGameObject();
    for (int i = 0; i < object->ChildCount(); ++i)
        if (object->GetChild(i)->Name() == name && !object->GetChild(i)->IsDestroyMarked())
            ++count;
    return count;
}

struct AdditiveCase {
    std::string name;
    Ability code;
    float first, second;
    std::function<float(const Unit&)> stat;
};

void PrintTo(const AdditiveCase& c, std::ostream* os) {
    *os << c.name;
}

class AdditiveBuffs : public BattleTest, public ::testing::WithParamInterface<AdditiveCase> {};

// Two overlapping buffs of one code stack; each takes back exactly its own share when it ends,
// whichever ends first, so the stat ends where it started.
TEST_P(AdditiveBuffs, EachRevertsItsOwnShare) {
    const AdditiveCase& c = GetParam();
    CharacterData row = Row(1000, 10.0f);
    row.defense = 10;
    row.avoid = 0.5f;
    row.critical = 0.5f;
    row.criticalDamage = 1.5f;
    row.attackSpeed = 2.0f;
    Unit* unit = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    const float base = c.stat(*unit);
    Apply(unit, unit, c.code, c.first, 2.0f);
    Apply(unit, unit, c.code, c.second, 4.0f);
    EXPECT_FLOAT_EQ(c.stat(*unit), base + c.first + c.second);
    Step(Frames(2.0f));
    EXPECT_FLOAT_EQ(c.stat(*unit), base + c.second);
    // The buff behind one that left waits for the next frame.
    Step(Frames(2.0f) + 1);
    EXPECT_FLOAT_EQ(c.stat(*unit), base);
    EXPECT_TRUE(unit->StateController().GetUnitCurBuffList().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AdditiveBuffs,
    ::testing::Values(
        AdditiveCase{"AddAttackDamage", Ability::AddAttackDamage, 100.0f, 50.0f,
                     [](const Unit& u) { return static_cast<float>(u.myUnitData.attack); }},
        AdditiveCase{"AddDefense", Ability::AddDefense, -4.0f, 7.0f,
                     [](const Unit& u) { return static_cast<float>(u.myUnitData.defense); }},
        AdditiveCase{"AddMaxHp", Ability::AddMaxHp, 200.0f, 100.0f,
                     [](const Unit& u) { return static_cast<float>(u.myUnitData.hp); }},
        AdditiveCase{"AddAvoid", Ability::AddAvoid, 0.25f, -0.5f,
                     [](const Unit& u) { return u.myUnitData.avoid; }},
        AdditiveCase{"AddCritical", Ability::AddCritical, -0.2f, 0.1f,
                     [](const Unit& u) { return u.myUnitData.critical; }},
        AdditiveCase{"AddCriticalDamage", Ability::AddCriticalDamage, 0.5f, 0.25f,
                     [](const Unit& u) { return u.myUnitData.criticalDamage; }},
        AdditiveCase{"AttackSpeed", Ability::AttackSpeed, 0.5f, -1.0f,
                     [](const Unit& u) { return u.myUnitData.attackSpeed; }},
        AdditiveCase{"MoveSpeed", Ability::MoveSpeed, -2.0f, 3.0f,
                     [](const Unit& u) { return u.myUnitData.movement; }}),
    battletest::CaseName<AdditiveCase>);

struct OnOffCase {
    std::string name;
    Ability code;
    float value;
    std::function<bool(const Unit&)> on;
    const char* effect;
};

void PrintTo(const OnOffCase& c, std::ostream* os) {
    *os << c.name;
}

class OnOffBuffs : public BattleTest, public ::testing::WithParamInterface<OnOffCase> {};

// A flag, control or element code stays on until the last buff of the code has ended; the two
// share one effect, which stops with the last.
TEST_P(OnOffBuffs, StayOnUntilTheLastBuffOfTheCodeEnds) {
    const OnOffCase& c = GetParam();
    CharacterData row = Row(1000, 10.0f);
    row.specification = 1;
    Unit* unit = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Step(1);
    ASSERT_FALSE(c.on(*unit));
    Apply(unit, unit, c.code, c.value, 2.0f);
    Apply(unit, unit, c.code, c.value, 4.0f);
    EXPECT_TRUE(c.on(*unit));
    if (c.effect != nullptr) {
        EXPECT_EQ(ChildrenNamed(*unit, c.effect), 1);
    }
    Step(Frames(2.0f));
    EXPECT_TRUE(c.on(*unit));
    Step(Frames(2.0f) + 1);
    EXPECT_FALSE(c.on(*unit));
    EXPECT_TRUE(unit->StateController().GetUnitCurBuffList().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OnOffBuffs,
    ::testing::Values(OnOffCase{"Vampire", Ability::Vampire, 0.0f,
                                [](const Unit& u) { return u.vampireattack; }, nullptr},
                      OnOffCase{"SkillBan", Ability::SkillBan, 0.0f,
                                [](const Unit& u) { return u.skillBan; }, "Silence_Effect"},
                      OnOffCase{"HealBan", Ability::HealBan, 0.0f,
                                [](const Unit& u) { return u.heallBan; }, nullptr},
                      OnOffCase{"DamageImmune", Ability::DamageImmune, 1.0f,
                                [](const Unit& u) { return u.damageimmune; },
                                "WindSword_Shield_Effect"},
                      OnOffCase{"Stun", Ability::Stun, 1.0f,
                                [](const Unit& u) {
                                    return u.StateController().CurState == State_Stun::Instance();
                                },
                                "Conditionstun_Effect"},
                      OnOffCase{"WaterPrison", Ability::WaterPrison, 1.0f,
                                [](const Unit& u) {
                                    return u.StateController().CurState == State_Stun::Instance();
                                },
                                "waterdrop_Effect"},
                      OnOffCase{"Fascination", Ability::Fascination, 1.0f,
                                [](const Unit& u) {
                                    return StateOf(u) ==
                                           static_cast<int>(ZUG::eUnitStateType::Fascination);
                                },
                                "waterdrop_Effect"},
                      OnOffCase{"AddPropertyBackToTheTableElement", Ability::AddProperty, 3.0f,
                                [](const Unit& u) { return u.myUnitData.specification == 3; },
                                "Property_Effect_G"}),
    battletest::CaseName<OnOffCase>);

// A haste that hits the interval's floor of 0.3 gives back the interval it found; the same for
// a slow that stops a unit, and for hero buffs. (The would-be value is kept as NavApplyValue.)
TEST_F(BattleTest, FlooredChangesRestoreTheValueBeforeTheBuff) {
    CharacterData row = Row(1000, 10.0f, 1, 3.0f);
    row.attackSpeed = 1.5f;
    Unit* unit = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Apply(unit, unit, Ability::AttackSpeed, -2.0f, 1.0f);
    Apply(unit, unit, Ability::MoveSpeed, -5.0f, 1.0f);
    const auto& buffs = unit->StateController().GetUnitCurBuffList();
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(unit->myUnitData.attackSpeed, 0.3f);
    EXPECT_EQ(static_cast<const BuffState_SkillAbility&>(*buffs[0]).NavApplyValue, -0.5f);
    EXPECT_EQ(unit->myUnitData.movement, 0.0f);
    EXPECT_EQ(static_cast<const BuffState_SkillAbility&>(*buffs[1]).NavApplyValue, -2.0f);
    Step(Frames(1.0f) + 1);
    EXPECT_FLOAT_EQ(unit->myUnitData.attackSpeed, 1.5f);
    EXPECT_FLOAT_EQ(unit->myUnitData.movement, 3.0f);

    unit->StateController().AddBuffState(std::make_shared<BuffState_HeroBuff>(
        unit, static_cast<int>(Ability::AttackSpeed), 501, 1, -4.0f));
    EXPECT_EQ(unit->myUnitData.attackSpeed, 0.3f);
    unit->StateController().ClearBuffState();
    EXPECT_FLOAT_EQ(unit->myUnitData.attackSpeed, 1.5f);
}

TEST_F(BattleTest, MaxHpBuffsSetTheHpToTheNewMaximumAndCapItWhenTheyEnd) {
    Unit* unit = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    unit->SetCurrentHP(400);
    Apply(unit, unit, Ability::AddMaxHp, -300.0f, 1.0f);
    EXPECT_EQ(unit->CurrentHP(), 700);
    unit->SetCurrentHP(650);
    Step(Frames(1.0f));
    EXPECT_EQ(unit->myUnitData.hp, 1000);
    EXPECT_EQ(unit->CurrentHP(), 650);
    Apply(unit, unit, Ability::AddMaxHp, 500.0f, 1.0f);
    EXPECT_EQ(unit->CurrentHP(), 1500);
    Step(Frames(1.0f));
    EXPECT_EQ(unit->CurrentHP(), 1000);
}

// A 3 s DoT of 50 ticks in its first update and then once per second of battle time: the
// update in which its lifetime has passed exits first, so 3 ticks, whatever the battle speed
// and however long a pause lasts.
TEST_F(BattleTest, DamageOverTimeTicksByBattleTimeAcrossSpeedChanges) {
    CharacterData enemyRow = Row(1000, 10.0f);
    enemyRow.characterIndex = 9;
    Unit* caster = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(enemyRow, ZUG::eUnitTeamType::Enemy, {0, 0, 500});
    caster->myUnitData.characterIndex = 7;
    Battle().SetBattleInfo(7);
    UnitSkillManager::GetInstance()->ApplySkillAbility(
        caster, target, kActive, kInteger, 3.0f, 50.0f, 1, static_cast<int>(Ability::DotDamage));
    StartBattle();
    Step(1);  // the first tick
    EXPECT_EQ(target->CurrentHP(), 950);
    engine::Time::SetTimeScale(2.0f);
    Step(4);  // 1 s of battle time
    EXPECT_EQ(target->CurrentHP(), 900);
    engine::Time::SetTimeScale(0.0f);
    Step(40);
    EXPECT_EQ(target->CurrentHP(), 900);
    engine::Time::SetTimeScale(1.0f);
    Step(Frames(2.0f));
    EXPECT_EQ(target->CurrentHP(), 850);
    EXPECT_TRUE(target->StateController().GetUnitCurBuffList().empty());
    EXPECT_EQ(Battle().GetUnitBattleInfo(7)->damagecount, 150);
}

// A lethal tick takes the remaining HP, and its kill counts in the boss raid too, even for a
// summoned caster (whose damage the raid does not count).
TEST_F(BattleTest, ALethalTickCountsTheKillInEveryMode) {
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::BossRaid;
    Unit* caster = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    caster->isSkillCreateUnit = true;
    caster->myUnitData.characterIndex = 7;
    Battle().SetBattleInfo(7);
    Unit* target = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 500});
    AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 600});
    target->SetCurrentHP(30);
    UnitSkillManager::GetInstance()->ApplySkillAbility(
        caster, target, kActive, kInteger, 3.0f, 50.0f, 1, static_cast<int>(Ability::DotDamage));
    StartBattle();
    Step(1);
    EXPECT_EQ(target->CurrentHP(), 0);
    EXPECT_EQ(Battle().GetUnitBattleInfo(7)->killcount, 1);
    EXPECT_EQ(Battle().GetUnitBattleInfo(7)->damagecount, 0);
}

TEST_F(BattleTest, HealsAreBlockedByAHealBan) {
    Unit* unit = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    unit->SetCurrentHP(100);
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    skills->ApplySkillAbility(unit, unit, kActive, kInteger, 3.0f, 40.0f, 1,
                              static_cast<int>(Ability::DotHeal));
    Step(1);
    EXPECT_EQ(unit->CurrentHP(), 140);
    Apply(unit, unit, Ability::HealBan, 0.0f, 5.0f);
    Apply(unit, unit, Ability::Heal, 500.0f, 1.0f);
    Step(Frames(1.0f));
    EXPECT_EQ(unit->CurrentHP(), 140);
    EXPECT_EQ(ChildrenNamed(*unit, "Recovery_Effect"), 0);
}

// A stun holds the unit where it began, also when pushed, and reports Idle; its 2 s pass in 1 s
// at double speed. A raid boss is never stunned, and its stun's end does not send it searching.
TEST_F(BattleTest, StunHoldsForItsBattleTimeAndNeverTakesARaidBoss) {
    Unit* unit = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    RaidBossUnit* boss =
        AddUnit<RaidBossUnit>(Row(5000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 100});
    boss->FixPosition = {0, 0, 100};
    Apply(unit, unit, Ability::Stun, 1.0f, 2.0f);
    Apply(unit, boss, Ability::Stun, 1.0f, 2.0f);
    EXPECT_EQ(StateOf(*unit), static_cast<int>(ZUG::eUnitStateType::Idle));
    EXPECT_EQ(unit->StateController().CurState, State_Stun::Instance());
    EXPECT_NE(boss->StateController().CurState, State_Stun::Instance());
    EXPECT_EQ(ChildrenNamed(*boss, "Conditionstun_Effect"), 0);

    engine::Time::SetTimeScale(2.0f);
    unit->GetTransform()->SetPosition({30, 0, 30});  // pushed
    Step(Frames(1.0f) - 1);
    EXPECT_EQ(unit->Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(unit->StateController().CurState, State_Stun::Instance());
    Step(1);
    EXPECT_NE(unit->StateController().CurState, State_Stun::Instance());
    EXPECT_EQ(StateOf(*boss), static_cast<int>(ZUG::eUnitStateType::Idle));
}

}  // namespace
