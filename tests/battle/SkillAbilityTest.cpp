// Skill application: every ability code applied once, the order of a skill's groups, the value
// rules, summons and weapon changes, and the hero and formation buffs of a battle's start.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattleFixture.h"
#include "battle/BuffState_HeroBuff.h"
#include "battle/BuffState_SkillAbility.h"
#include "battle/BuffState_SkillAbilityCycle.h"
#include "battle/HeroUnit.h"
#include "battle/State_Die.h"
#include "battle/State_Stun.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Transform.h"
#include "enums/SkillEnums.h"
#include "services/ResourceManager.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"

namespace {

using battletest::BattleTest;
using battletest::Row;
using battletest::StateOf;
using Ability = ZUG::eSkillAbilityType;

// The two value types say how a table value is read: as a plain amount, or as a share of a base
// stat. With a value of 0.5 and a table attack of 100, type 1 gives 0.5 and type 2 gives 50.
constexpr int kIntegerValue = 1;
constexpr int kPercent = 2;
constexpr int kAdd = 1;
// Removing normally turns the sign of the value, but not everywhere: the attack speed percentage
// stays positive, and so do heal and damage over time when a skill applies them. The cases below
// pin down each exception.
constexpr int kRemove = 2;
constexpr int kActiveSlot = static_cast<int>(ZUG::eSkillSlotType::ActiveSlot);

// Skill calls, table rows and buffs carry ability codes as plain ints, so the enum is cast here in
// one place.
int Code(Ability a) {
    return static_cast<int>(a);
}

// The one buff on a unit, or null.
const BuffState<Unit>* OnlyBuff(const Unit& unit) {
    // Null stands for an empty list and also for two or more buffs, so an unexpected extra buff
    // fails a test just as a missing one does. The pointer is borrowed from the unit's list and
    // must not be kept after the buff is removed.
    const auto& buffs = unit.StateController().GetUnitCurBuffList();
    return buffs.size() == 1 ? buffs.front().get() : nullptr;
}

// One application and what it must leave behind. The check looks at both units right after the
// call, while makesBuff tells the test whether a buff number must have been used and a buff must
// sit on the target.
struct AbilityCase {
    std::string name;
    Ability code;
    int valueType;
    int variation;
    float value;
    std::function<void(const Unit& attacker, const Unit& target)> check;
    // Off by default, so that cases for instant or ignored abilities can leave it out; the Buff
    // helper turns it on.
    bool makesBuff = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AbilityCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AbilityCase& c, std::ostream* os) {
    *os << c.name;
}

// BattleTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class EveryAbility : public BattleTest, public ::testing::WithParamInterface<AbilityCase> {};

// The caster (attack 100, interval 1, movement 8, HP 1000) at the origin, the target 20 away
// with HP 500 of 1000; one application from the active slot with a lifetime of 5 s.
TEST_P(EveryAbility, AppliesItsEffectOnce) {
    const AbilityCase& c = GetParam();
    Unit* attacker = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    // Half of the maximum leaves room in both directions: damage of 50 shows as 450, a heal of 50
    // as 550, and neither is hidden by a limit at 0 or 1000.
    target->SetCurrentHP(500);
    StartBattle();
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    // The counter runs on from one application to the next, so its value here is not known in
    // advance and the expectations are relative to it.
    const int before = skills->BuffGUID;

    skills->ApplySkillAbility(attacker, target, kActiveSlot, c.valueType, 5.0f, c.value,
                              c.variation, Code(c.code));

    c.check(*attacker, *target);
    // A new buff takes the current number and then moves the counter on by one. Abilities that
    // make no buff must not use up a number.
    EXPECT_EQ(skills->BuffGUID, before + (c.makesBuff ? 1 : 0));
    if (c.makesBuff) {
        // The buff is looked for on the target, even for abilities whose value comes from the
        // caster's attack.
        const BuffState<Unit>* buff = OnlyBuff(*target);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->BuffSkillIndex, before);
        EXPECT_EQ(buff->AbilityIndex, Code(c.code));
    }
}

// What nothing changes: the target's HP, stats, flags, buffs and position, the caster's state.
void Untouched(const Unit& attacker, const Unit& target) {
    // These numbers repeat the setup of EveryAbility (HP set to 500, attack 100, the units at 0
    // and 20), so a change there has to be made here too.
    EXPECT_EQ(target.CurrentHP(), 500);
    EXPECT_EQ(target.myUnitData.attack, 100);
    EXPECT_TRUE(target.StateController().GetUnitCurBuffList().empty());
    // This flag matters for the Resurrection case: applied from a skill, it must not prepare the
    // unit to rise again.
    EXPECT_FALSE(target.isresurrection);
    EXPECT_EQ(target.Position(), glm::vec3(0, 0, 20));
    EXPECT_EQ(attacker.Position(), glm::vec3(0, 0, 0));
}

// Builds a case that expects a buff. The braces fill AbilityCase in the order of its fields, so
// reordering the struct breaks this helper and the cases written out below.
AbilityCase Buff(std::string name, Ability code, int type, int variation, float value,
                 std::function<void(const Unit&, const Unit&)> check) {
    return {std::move(name), code, type, variation, value, std::move(check), true};
}

// Percentages work on table stats: attack speed 1 with 0.5 becomes 1.5, attack 100 becomes 150.
// Heal restores 100 x 0.5 = 50 HP although its variation is remove. Whole-number stats lose the
// fraction towards zero, so removing 7.9 from a defence of 0 gives -7, not -8.
INSTANTIATE_TEST_SUITE_P(
    Codes, EveryAbility,
    ::testing::Values(
        AbilityCase{"Damage", Ability::Damage, kIntegerValue, kAdd, 50.0f,
                    [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.CurrentHP(), 450); }},
        AbilityCase{"Teleport", Ability::Teleport, kIntegerValue, kAdd, 0.0f,
                    [](const Unit& a, const Unit&) {
                        // The caster lands exactly on the target's position, with no gap between
                        // them, and goes on in the Move state.
                        EXPECT_EQ(a.Position(), glm::vec3(0, 0, 20));
                        EXPECT_EQ(StateOf(a), static_cast<int>(ZUG::eUnitStateType::Move));
                    }},
        Buff("VampireCarriesZero", Ability::Vampire, kPercent, kAdd, 0.5f,
             [](const Unit&, const Unit& tgt) {
                 // The effect is the flag alone; the 0.5 of the table is dropped, and the buff
                 // carries 0.
                 EXPECT_TRUE(tgt.vampireattack);
                 EXPECT_EQ(OnlyBuff(tgt)->ApplyValue, 0.0f);
             }),
        // Percent: the caster's table attack x value, healed once on entry.
        Buff("HealOnceFromTheCastersAttack", Ability::Heal, kPercent, kRemove, 0.5f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.CurrentHP(), 550); }),
        Buff("DotHealCyclesTheCastersAttackShare", Ability::DotHeal, kPercent, kAdd, 0.2f,
             [](const Unit&, const Unit& tgt) {
                 // Healing over time needs the buff class that works in cycles. The cast also
                 // gives null when there is no single buff, so that failure shows up here as well.
                 EXPECT_NE(dynamic_cast<const BuffState_SkillAbilityCycle*>(OnlyBuff(tgt)),
                           nullptr);
                 // The amount is fixed from the caster's attack at application: 100 x 0.2 = 20.
                 EXPECT_EQ(OnlyBuff(tgt)->ApplyValue, 20.0f);
             }),
        Buff("DotDamageKeepsTheTableValue", Ability::DotDamage, kPercent, kRemove, 30.0f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(OnlyBuff(tgt)->ApplyValue, 30.0f); }),
        // Remove keeps the sign: a positive value lengthens the interval.
        Buff("AttackSpeedSignComesFromTheTable", Ability::AttackSpeed, kPercent, kRemove, 0.5f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.attackSpeed, 1.5f); }),
        AbilityCase{"PushDoesNothing", Ability::Push, kIntegerValue, kAdd, 10.0f, Untouched},
        Buff("Stun", Ability::Stun, kIntegerValue, kAdd, 1.0f,
             [](const Unit&, const Unit& tgt) {
                 // States are shared instances, so comparing the pointers is enough to tell which
                 // one the unit is in.
                 EXPECT_EQ(tgt.StateController().CurState, State_Stun::Instance());
             }),
        Buff("AddAttackDamagePercentOfTheTable", Ability::AddAttackDamage, kPercent, kAdd, 0.5f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.attack, 150); }),
        AbilityCase{"AirMoveFliesTheCaster", Ability::AirMove, kIntegerValue, kAdd, 0.0f,
                    [](const Unit& a, const Unit& tgt) {
                        // The ability acts on the caster, not on the target that was passed in:
                        // the caster changes state and the target gets no buff.
                        EXPECT_EQ(StateOf(a), static_cast<int>(ZUG::eUnitStateType::AirMove));
                        EXPECT_TRUE(tgt.StateController().GetUnitCurBuffList().empty());
                    }},
        Buff("SkillBan", Ability::SkillBan, kIntegerValue, kAdd, 3.0f,
             [](const Unit&, const Unit& tgt) {
                 // As with the vampire flag, the ban either holds or not, so the table's 3 is not
                 // kept in the buff.
                 EXPECT_TRUE(tgt.skillBan);
                 EXPECT_EQ(OnlyBuff(tgt)->ApplyValue, 0.0f);
             }),
        Buff("HealBan", Ability::HealBan, kIntegerValue, kAdd, 3.0f,
             [](const Unit&, const Unit& tgt) { EXPECT_TRUE(tgt.heallBan); }),
        Buff("AddAvoid", Ability::AddAvoid, kIntegerValue, kAdd, 0.25f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.avoid, 0.25f); }),
        Buff("AddMaxHpSetsTheHpToTheNewMaximum", Ability::AddMaxHp, kPercent, kAdd, 0.5f,
             [](const Unit&, const Unit& tgt) {
                 // The new maximum is 1000 + 1000 x 0.5 = 1500. Current HP jumps from 500 to the
                 // full 1500 instead of rising by the added 500 to 1000.
                 EXPECT_EQ(tgt.myUnitData.hp, 1500);
                 EXPECT_EQ(tgt.CurrentHP(), 1500);
             }),
        Buff("AddDefenseRemove", Ability::AddDefense, kIntegerValue, kRemove, 7.9f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.defense, -7); }),
        Buff("AddCriticalRemove", Ability::AddCritical, kIntegerValue, kRemove, 0.25f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.critical, -0.25f); }),
        Buff("AddCriticalDamage", Ability::AddCriticalDamage, kPercent, kAdd, 0.5f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.criticalDamage, 0.5f); }),
        AbilityCase{"ResurrectionFromASkillDoesNothing", Ability::Resurrection, kIntegerValue, kAdd,
                    1.0f, Untouched},
        Buff("MoveSpeed", Ability::MoveSpeed, kIntegerValue, kAdd, 2.0f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.movement, 10.0f); }),
        AbilityCase{"AddGoldFromASkillDoesNothing", Ability::AddGold, kIntegerValue, kAdd, 100.0f,
                    Untouched},
        Buff("DamageDecreaseHasNoBase", Ability::DamageDecrease, kPercent, kAdd, 0.3f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(OnlyBuff(tgt)->ApplyValue, 0.3f); }),
        Buff("AddProperty", Ability::AddProperty, kIntegerValue, kAdd, 2.0f,
             [](const Unit&, const Unit& tgt) { EXPECT_EQ(tgt.myUnitData.specification, 2); }),
        Buff("Fascination", Ability::Fascination, kIntegerValue, kAdd, 1.0f,
             [](const Unit&, const Unit& tgt) {
                 EXPECT_EQ(StateOf(tgt), static_cast<int>(ZUG::eUnitStateType::Fascination));
             }),
        Buff("WaterPrisonStuns", Ability::WaterPrison, kIntegerValue, kAdd, 1.0f,
             [](const Unit&, const Unit& tgt) {
                 EXPECT_EQ(tgt.StateController().CurState, State_Stun::Instance());
             }),
        AbilityCase{"MesmerizeImmuneDoesNothing", Ability::MesmerizeImmune, kIntegerValue, kAdd,
                    1.0f, Untouched},
        Buff("DamageImmune", Ability::DamageImmune, kIntegerValue, kAdd, 1.0f,
             [](const Unit&, const Unit& tgt) { EXPECT_TRUE(tgt.damageimmune); }),
        AbilityCase{"TargetJumpOntoTheTarget", Ability::TargetJump, kIntegerValue, kAdd, 0.0f,
                    [](const Unit& a, const Unit& tgt) {
                        // Unlike a teleport, the jump only sets its goal at once: the caster takes
                        // the unit as its target and enters AirMove with the end point on it.
                        EXPECT_EQ(a.targetUnit.Get(), &tgt);
                        EXPECT_EQ(StateOf(a), static_cast<int>(ZUG::eUnitStateType::AirMove));
                        EXPECT_EQ(a.AirMoveEndPos, glm::vec3(0, 0, 20));
                    }},
        AbilityCase{"CodeBetweenTheGroupsDoesNothing", static_cast<Ability>(1015), kIntegerValue,
                    kAdd, 1.0f, Untouched}),
    battletest::CaseName<AbilityCase>);

// Value rules of the hero-buff and formation tables (CalcValue).
TEST_F(BattleTest, CalcValueBasesAndSigns) {
    // Each stat has a different base (attack 100, defence 40, attack speed 2, HP 1000), so a value
    // of 0.5 gives a different result for each and a mixed-up base is noticed.
    CharacterData row = Row(1000, 10.0f);
    row.defense = 40;
    row.attackSpeed = 2.0f;
    Unit* caster = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 10});
    // Were the changed copy used as the base, the attack entry would come out as 499.5 instead of
    // 50.
    target->myUnitData.attack = 999;  // buffs change the copy; the base is the table row
    const UnitSkillManager& skills = *UnitSkillManager::GetInstance();
    // With withCaster off, null is passed as the caster. A percent heal then has no attack to work
    // on and returns the bare 0.5.
    struct Entry {
        int type, variation;
        Ability code;
        bool withCaster;
        float expected;
    };
    // Plain amounts ignore the base and only take the sign. Percent defence gives 40 x 0.5 = 20,
    // negative when removed, while attack speed gives 2 x 0.5 = +1 even when removed. Avoid has no
    // base, so its share is used as it is. Unlike a heal applied by a skill, a removed DotHeal
    // does turn negative here.
    const Entry table[] = {
        {kIntegerValue, kAdd, Ability::AddAttackDamage, true, 0.5f},
        {kIntegerValue, kRemove, Ability::AttackSpeed, true, -0.5f},
        {kPercent, kAdd, Ability::Heal, true, 50.0f},
        {kPercent, kAdd, Ability::Heal, false, 0.5f},
        {kPercent, kRemove, Ability::DotHeal, true, -50.0f},
        {kPercent, kRemove, Ability::AttackSpeed, true, 1.0f},
        {kPercent, kAdd, Ability::AddAttackDamage, true, 50.0f},
        {kPercent, kAdd, Ability::AddMaxHp, true, 500.0f},
        {kPercent, kRemove, Ability::AddDefense, true, -20.0f},
        {kPercent, kRemove, Ability::AddAvoid, true, -0.5f},
    };
    for (const Entry& e : table) {
        // All entries share one expectation line, so the trace is what tells which of them failed.
        SCOPED_TRACE(std::to_string(Code(e.code)) + " type " + std::to_string(e.type) +
                     " variation " + std::to_string(e.variation));
        // Exact comparison works because halves of these bases have exact binary values.
        EXPECT_EQ(skills.CalcValue(e.type, e.withCaster ? caster : nullptr, 0.5f, Code(e.code),
                                   e.variation, target),
                  e.expected);
    }
}

// A skill row with its groups; the other fields zero.
UnitSkill GroupedSkill(int index, int center, float range,
                       std::initializer_list<std::array<int, 3>> groups) {
    // Each group is given as three whole numbers: whom it applies to, the ability code and the
    // value. Value type 1 and a lifetime of 5 are the same for both groups.
    UnitSkill skill = battletest::Skill(index, 5.0f);
    skill.SkillCenter = center;
    skill.skillRange = range;
    // A full circle, so the direction the caster faces does not decide who is found.
    skill.angleValue = 360.0f;
    skill.skillTarget = static_cast<int>(ZUG::eSkillTargetType::NearEnemy);
    int i = 0;
    for (const auto& g : groups) {
        const int distinguish = g[0], code = g[1], value = g[2];
        // The groups of a skill are separate named fields, with uneven capitals, and not an array,
        // so the position in the list has to be mapped to them by hand.
        switch (i++) {
            case 0:
                skill.distinguish1 = distinguish, skill.abilityEx1 = code, skill.ex1ValueType = 1,
                skill.ex1Value = static_cast<float>(value), skill.ex1Maxtime = 5.0f;
                break;
            case 1:
                skill.Distinguish2 = distinguish, skill.abilityEx2 = code, skill.ex2ValueType = 1,
                skill.ex2Value = static_cast<float>(value), skill.ex2Maxtime = 5.0f;
                break;
            // Two groups are supported; a third one in the list would be dropped without notice.
            default:
                break;
        }
    }
    return skill;
}

// Group 1 teleports the caster onto the target before group 2 searches: centred on the caster,
// group 2 finds the units around its new place.
TEST_F(BattleTest, EachGroupSearchesAfterThePreviousOneWasApplied) {
    constexpr int kEnemy = static_cast<int>(ZUG::eSkillApplyDistinguish::Enemy);
    UseSkills({GroupedSkill(
        7001, static_cast<int>(ZUG::eSkillTartgetSeachType::My), 10.0f,
        {{kEnemy, Code(Ability::Teleport), 0}, {kEnemy, Code(Ability::Damage), 40}})});
    CharacterData row = Row(1000, 10.0f);
    // The active slot must name the index of the skill set up above, as SkillStart is given only
    // the slot.
    row.activeSlot = 7001;
    Unit* caster = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    // The search radius is 10. From the origin no enemy is in reach; from the caster's new place
    // at z = 100, one enemy is at distance 0, one at 5 and one at 100. Group 2 can therefore hit
    // exactly the first two, and only if it searches after the teleport.
    Unit* near = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 100});
    Unit* beside = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Enemy, {5, 0, 100});
    Unit* far = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 200});
    StartBattle();
    UnitSkillManager* skills = UnitSkillManager::GetInstance();

    skills->SkillStart(caster, kActiveSlot, nullptr);  // no standard target: nothing at all
    EXPECT_EQ(caster->Position(), glm::vec3(0, 0, 0));
    skills->SkillStart(caster, kActiveSlot, near);
    EXPECT_EQ(caster->Position(), glm::vec3(0, 0, 100));
    // 500 - 40 = 460, taken once from each unit in reach.
    EXPECT_EQ(near->CurrentHP(), 460);
    EXPECT_EQ(beside->CurrentHP(), 460);
    EXPECT_EQ(far->CurrentHP(), 500);
}

// Not even an ability that reaches the caster alone is applied without a standard target, and
// skill buff numbers keep counting from one application to the next, for the whole run.
TEST_F(BattleTest, ASkillWithoutAStandardTargetAppliesNothingAndBuffNumbersOnlyGrow) {
    constexpr int kSelf = static_cast<int>(ZUG::eSkillApplyDistinguish::Self);
    // Centre and range are 0 because the group applies to the caster itself, yet a standard target
    // is still demanded.
    UseSkills({GroupedSkill(7002, 0, 0.0f, {{kSelf, Code(Ability::AddDefense), 5}})});
    CharacterData row = Row(1000, 10.0f);
    row.activeSlot = 7002;
    Unit* caster = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* enemy = AddUnit(Row(500, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 20});
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    // A freely chosen start that makes the numbers below exact and shows that starting a skill
    // does not reset the counter.
    skills->BuffGUID = 41;
    skills->SkillStart(caster, kActiveSlot, nullptr);
    EXPECT_EQ(caster->myUnitData.defense, 0);
    skills->SkillStart(caster, kActiveSlot, enemy);
    skills->SkillStart(caster, kActiveSlot, enemy);
    // The same skill applied twice stacks as two separate buffs, 5 + 5 = 10, instead of renewing
    // the first one.
    EXPECT_EQ(caster->myUnitData.defense, 10);
    const auto& buffs = caster->StateController().GetUnitCurBuffList();
    ASSERT_EQ(buffs.size(), 2u);
    // The first buff gets 41, so the call without a target did not use up a number.
    EXPECT_EQ(buffs[0]->BuffSkillIndex, 41);
    EXPECT_EQ(buffs[1]->BuffSkillIndex, 42);
    EXPECT_EQ(skills->BuffGUID, 43);
}

// Summons and weapon changes on the content's models.
class Spawning : public BattleTest {
protected:
    // Four characters: an army unit and a hero that can be made, and two that cannot, each for one
    // reason only.
    void SetUp() override {
        BattleTest::SetUp();
        CharacterData army = Row(300, 10.0f);
        army.characterIndex = 100101;
        army.model = "Prefabs/Units/Emberknight_B";
        CharacterData hero = Row(800, 10.0f, 1, 8.0f, 2);
        hero.characterIndex = 200101;
        hero.model = "Prefabs/Units/Tidecaller_B";
        // Copied after the army row has its model, so the unit type 3 is the one thing that can
        // stop this character from being made.
        CharacterData pet = army;
        pet.characterIndex = 300101;
        pet.unitType = 3;
        // The opposite case: an ordinary army type whose model does not exist.
        CharacterData lost = army;
        lost.characterIndex = 400101;
        lost.model = "Prefabs/Units/Nowhere_B";
        UseCharacters({army, hero, pet, lost});
    }

    // Counts transforms to notice game objects that were created and then left in the scene.
    static int Objects() {
        return static_cast<int>(engine::Object::FindObjectsOfType<engine::Transform>().size());
    }
};

TEST_F(Spawning, ASummonJoinsItsSideAsAUnitMadeByASkill) {
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    StartBattle();
    // The second argument chooses the side: 0 puts the unit in the friend list, 1 in the enemy
    // list.
    skills->CreateObjectSkill(100101, 0, {5, 0, 5});
    skills->CreateObjectSkill(200101, 1, {-5, 0, 5});
    // These must be assertions, since the lists are indexed right after them.
    ASSERT_EQ(Battle().FriendList.size(), 1u);
    ASSERT_EQ(Battle().EnemyList.size(), 1u);
    const Unit* army = Battle().FriendList[0].Get();
    const auto* hero = dynamic_cast<const HeroUnit*>(Battle().EnemyList[0].Get());
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(army->isSkillCreateUnit);
    EXPECT_EQ(army->GetGameObject()->Tag(), "Player");
    EXPECT_EQ(army->Position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(army->CurrentHP(), 300);
    // A summoned friend is counted in the battle statistics under its character code; the enemy
    // summon gets no entry, as the null below shows.
    EXPECT_EQ(Battle().GetUnitBattleInfo(100101)->unitCount, 1);
    EXPECT_EQ(hero->GetGameObject()->Tag(), "Enemy");
    EXPECT_NE(hero->GetGameObject()->Name().find("_R"), std::string::npos);  // enemy colouring
    EXPECT_EQ(Battle().GetUnitBattleInfo(200101), nullptr);
    // The HP bar may not exist at all, so it is checked only when there is one, and then it must
    // be hidden.
    if (const engine::GameObject* bar = hero->HeroUnithpbarUI.GetGameObject()) {
        EXPECT_FALSE(bar->ActiveSelf());
    }
    EXPECT_EQ(StateOf(*army), static_cast<int>(ZUG::eUnitStateType::Idle));
}

TEST_F(Spawning, NothingIsLeftBehindWhenNoUnitCanBeMade) {
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    // Called before counting, so that anything the first call creates is not mistaken for
    // something left behind.
    ResourceManager::GetInstance();
    const int before = Objects();
    // In turn: a unit type that cannot be summoned, a missing model and a code with no character
    // row.
    for (const int code : {300101, 400101, 999999})
        skills->CreateObjectSkill(code, 0, {0, 0, 0});
    EXPECT_EQ(Objects(), before);
    EXPECT_TRUE(Battle().FriendList.empty());
}

TEST_F(Spawning, AWeaponChangeReplacesTheCasterOnlyWhenTheNewUnitStands) {
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    StartBattle();
    Unit* caster = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {3, 0, 4});
    caster->SetCurrentHP(700);
    // An unknown character or a missing model keeps the caster as it was.
    skills->ChangeWeapon(caster, 999999);
    skills->ChangeWeapon(caster, 400101);
    EXPECT_EQ(caster->CurrentHP(), 700);
    ASSERT_EQ(Battle().FriendList.size(), 1u);

    // The new unit is added while the old one is still listed, so for the rest of this frame the
    // side holds both.
    skills->ChangeWeapon(caster, 200101);
    ASSERT_EQ(Battle().FriendList.size(), 2u);
    const Unit* replacement = Battle().FriendList[1].Get();
    EXPECT_EQ(replacement->CurrentHP(), 700);  // the caster's HP, whatever the new maximum
    // A replacement is not marked as made by a skill, unlike a summon.
    EXPECT_FALSE(replacement->isSkillCreateUnit);
    EXPECT_EQ(replacement->Position(), glm::vec3(3, 0, 4));
    // The caster is not removed on the spot: its HP is set to 0, and the next step takes it out of
    // the list.
    EXPECT_EQ(caster->CurrentHP(), 0);
    Step(1);
    EXPECT_EQ(Battle().FriendList.size(), 1u);  // the caster died at its next step
}

// A hero buff lasts until its hero dies, and only while the hero still carries the buff row and
// number it was made with; the hero's death takes it back.
TEST_F(BattleTest, AHeroBuffIsTakenBackWhenItsHeroDies) {
    auto buffs = std::make_shared<SkillBuffData>();
    // The row needs nothing but its id, because ability, value and variation are passed directly
    // to the calls below.
    SkillBuff row;
    row.skillBuffId = 502;
    buffs->skillBuffs = {row};
    // The table has to be in place before the hero is added, as the test then reads the hero's
    // buff row through its buff slot 502.
    GameBalance::skillbuffdata = buffs;
    CharacterData heroRow = Row(1000, 10.0f, 1, 8.0f, 2);
    heroRow.buffSlot = 502;
    Unit* hero = AddUnit(heroRow, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* ally = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {10, 0, 0});
    Unit* other = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {20, 0, 0});
    AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 300});
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    // Without a buff row nothing is applied; the 9 would otherwise show up in the ally's defence.
    skills->ApplyHeroBuffAbility(hero, nullptr, ally, Code(Ability::AddDefense), kIntegerValue,
                                 9.0f, kAdd, 3);
    EXPECT_EQ(ally->myUnitData.defense, 0);
    skills->ApplyHeroBuffAbility(hero, &*hero->myBuffskillData, ally, Code(Ability::AddDefense),
                                 kPercent, 0.5f, kAdd, 3);
    // The last argument is the number of the hero buff. The hero keeps it, and the buff is taken
    // back only while both still agree.
    skills->ApplyHeroBuffAbility(hero, &*hero->myBuffskillData, other, Code(Ability::AddAvoid),
                                 kIntegerValue, 0.1f, kAdd, 3);
    EXPECT_EQ(hero->HeroBuffID, 3);
    EXPECT_EQ(ally->myUnitData.defense, 0);  // 50 % of a table defence of 0
    // A bonus that works out at 0 still leaves a buff on the unit.
    ASSERT_NE(OnlyBuff(*ally), nullptr);
    // Hero buffs are marked with the id of their row, not with the running number that skill buffs
    // take.
    EXPECT_EQ(OnlyBuff(*ally)->BuffSkillIndex, 502);
    EXPECT_EQ(other->myUnitData.avoid, 0.1f);

    hero->HeroBuffID = 4;  // a later battle's number: the old buff on `other` is no longer its
    // Run by hand while the hero holds 4 and the buff was made with 3, the action must do nothing.
    // The death further down still clears both allies, so this refused call must not use the
    // action up.
    hero->DeleteHeroBuffAction.front()();
    EXPECT_EQ(OnlyBuff(*ally)->BuffSkillIndex, 502);
    hero->HeroBuffID = 3;
    StartBattle();
    // Entering the death state is enough to take the buffs back; no frame is stepped in between.
    hero->ChangeState(State_Die::Instance());
    EXPECT_TRUE(ally->StateController().GetUnitCurBuffList().empty());
    EXPECT_TRUE(other->StateController().GetUnitCurBuffList().empty());
    // Taking the buff back also undoes its change to the stat, not just its entry in the list.
    EXPECT_EQ(other->myUnitData.avoid, 0.0f);
}

// A formation adds to the stat copy for the whole battle, with no floor.
TEST_F(BattleTest, FormationBonusesChangeTheStatsWithoutAFloor) {
    CharacterData row = Row(1000, 10.0f);
    row.defense = 10;
    Unit* unit = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    // Nearly dead on purpose, so that the refill to the new maximum is easy to see.
    unit->SetCurrentHP(10);
    Formation f;
    f.abilityEx1 = Code(Ability::AddMaxHp);
    f.ex1ValueType = kPercent;
    f.ex1Variation = kAdd;
    f.ex1Value = 0.1f;
    f.abilityEx2 = Code(Ability::AttackSpeed);
    f.ex2ValueType = kIntegerValue;
    f.ex2Variation = kRemove;
    f.ex2Value = 3.0f;
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    // A missing formation is accepted and changes nothing; the values below come from the second
    // call alone.
    skills->ApplyFormationBuffAbility(nullptr, unit);
    skills->ApplyFormationBuffAbility(&f, unit);
    // 1000 + 1000 x 0.1 = 1100, and current HP goes from 10 to that maximum, as it does with the
    // skill ability.
    EXPECT_EQ(unit->myUnitData.hp, 1100);
    EXPECT_EQ(unit->CurrentHP(), 1100);
    // 1 - 3 = -2: the interval may drop below zero and is not held at a minimum.
    EXPECT_EQ(unit->myUnitData.attackSpeed, -2.0f);
    // The bonus is written straight into the stats with no buff behind it, so there is nothing
    // that could run out.
    EXPECT_TRUE(unit->StateController().GetUnitCurBuffList().empty());

    // Pairs each ability with a pointer to the stat it should change, so one loop covers all four.
    const std::pair<Ability, float CharacterData::*> floats[] = {
        {Ability::AddAvoid, &CharacterData::avoid},
        {Ability::AddCritical, &CharacterData::critical},
        {Ability::AddCriticalDamage, &CharacterData::criticalDamage},
        {Ability::MoveSpeed, &CharacterData::movement}};
    for (const auto& [code, field] : floats) {
        // A fresh formation for each pass keeps the abilities apart. Its variation is left at the
        // default, which adds the value.
        Formation g;
        g.abilityEx1 = Code(code);
        g.ex1ValueType = kIntegerValue;
        g.ex1Value = 0.5f;
        // Read anew each time because the stats start from different values; movement, for
        // example, begins at 8.
        const float before = unit->myUnitData.*field;
        skills->ApplyFormationBuffAbility(&g, unit);
        EXPECT_EQ(unit->myUnitData.*field, before + 0.5f) << Code(code);
    }
    Formation ints;
    ints.abilityEx1 = Code(Ability::AddAttackDamage);
    ints.ex1ValueType = kIntegerValue;
    ints.ex1Value = 5.9f;
    ints.abilityEx2 = Code(Ability::AddDefense);
    ints.ex2ValueType = kPercent;
    ints.ex2Value = 0.5f;
    skills->ApplyFormationBuffAbility(&ints, unit);
    // 100 + 5.9 is cut to 105, since attack is a whole number.
    EXPECT_EQ(unit->myUnitData.attack, 105);
    // The percentage uses the table defence: 10 + 10 x 0.5 = 15.
    EXPECT_EQ(unit->myUnitData.defense, 15);
}

}  // namespace
