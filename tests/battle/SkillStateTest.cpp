// The attack and skill states and the displacement states, on the frame loop: swings and casts
// fire once inside their windows, flights and control states last as their rules say.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattleFixture.h"
#include "battle/AnimationController.h"
#include "battle/PickingManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_AirMove.h"
#include "battle/State_Fascination.h"
#include "battle/State_FixedMove.h"
#include "battle/State_NormalSkill.h"
#include "battle/State_Resurrection.h"
#include "battle/State_Stun.h"
#include "battle/Tile.h"
#include "battle/UnitSkillController.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "enums/SkillEnums.h"
#include "state/ModeManager.h"

namespace {

using battletest::BattleTest;
using battletest::Row;
using battletest::ScriptedRolls;
using battletest::StateOf;
using StateType = ZUG::eUnitStateType;

int Reports(StateType type) {
    return static_cast<int>(type);
}

// A skill whose first group deals `damage` (Integer) to the standard target alone.
UnitSkill Strike(int index, float coolTime, float damage, int passiveReq = 0,
                 float reqValue = 0.0f) {
    UnitSkill skill = battletest::Skill(index, coolTime, 100.0f, passiveReq, reqValue);
    skill.skillTarget = static_cast<int>(ZUG::eSkillTargetType::NearEnemy);
    skill.distinguish1 = static_cast<int>(ZUG::eSkillApplyDistinguish::Enemy);
    skill.abilityEx1 = static_cast<int>(ZUG::eSkillAbilityType::Damage);
    skill.ex1ValueType = 1;
    skill.ex1Value = damage;
    skill.SkillCenter = static_cast<int>(ZUG::eSkillTartgetSeachType::Target);
    return skill;
}

// A melee swing of a 1 s "Attack" fires once at 0.5 of it (frames of 1/8 s): the first swing at
// the first ready frame, the next one attack interval later.
TEST_F(BattleTest, AMeleeSwingFiresOnceInsideItsWindow) {
    UseSkills({Strike(1001, 1.0f, 0.0f)});
    CharacterData row = Row(1000, 10.0f);
    row.normalSlot = 1001;
    Unit* knight = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* post = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 12});
    StartBattle();
    Step(3);  // idle, search, move: in reach, the swing starts
    EXPECT_EQ(StateOf(*knight), Reports(StateType::NormalSkill));
    const int swingStart = post->CurrentHP();
    Step(3);
    EXPECT_EQ(post->CurrentHP(), swingStart);
    Step(1);  // normalised time 0.5 (read a frame late)
    EXPECT_EQ(post->CurrentHP(), swingStart - 100);
    Step(8);
    EXPECT_EQ(post->CurrentHP(), swingStart - 200);
    EXPECT_EQ(knight->normalattackcount, 2);
    EXPECT_EQ(knight->Position(), glm::vec3(0, 0, 0));
}

// A ready active skill is cast instead of the swing; a target that is rising sends the unit
// searching instead.
TEST_F(BattleTest, TheSwingDecisionPrefersSkillsAndPassesOverRisingTargets) {
    UseSkills({Strike(1001, 1.0f, 0.0f), Strike(2001, 5.0f, 250.0f)});
    CharacterData row = Row(1000, 10.0f);
    row.normalSlot = 1001;
    row.activeSlot = 2001;
    Unit* caster = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* post = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 12});
    StartBattle();
    Step(3);  // the first swing: the active skill is not ready yet
    EXPECT_EQ(StateOf(*caster), Reports(StateType::NormalSkill));
    Step(8);  // the next ready moment of the attack
    EXPECT_EQ(StateOf(*caster), Reports(StateType::ActiveSkill));
    EXPECT_EQ(post->CurrentHP(), 900);
    Step(8);  // "Skill" is 1.5 s long: the cast fires between 0.4 and 0.6 of it
    EXPECT_EQ(post->CurrentHP(), 650);
    EXPECT_GT(caster->activeSkillTimer, 4.0f);

    post->ChangeState(State_Resurrection::Instance());
    caster->activeSkillTimer = 99.0f;
    caster->ChangeState(State_NormalSkill::Instance());
    caster->StateController().CurState->UpdateState(caster);
    EXPECT_NE(StateOf(*caster), Reports(StateType::NormalSkill));
}

// The fifth active cast of a raid boss becomes its finishing attack: "Finish" fells every
// friendly unit once inside its window.
TEST_F(BattleTest, TheRaidBossFifthCastFellsEveryFriendlyUnit) {
    UseSkills({Strike(2001, 0.0f, 1.0f)});
    CharacterData row = Row(100000, 10.0f, 1, 0.0f);
    row.activeSlot = 2001;
    auto* boss = AddUnit<RaidBossUnit>(row, ZUG::eUnitTeamType::Enemy, {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Friend,
                {20.0f * static_cast<float>(i), 0, 300});
    boss->useActiveSkillCount = 4;
    StartBattle();
    Step(3);
    EXPECT_EQ(boss->AniController()->CurClipName(), "Finish");
    EXPECT_EQ(Battle().FriendList.size(), 3u);
    Step(10);  // "Finish" is 2.5 s: 0.4 of it has passed
    EXPECT_TRUE(Battle().FriendList.empty());
    EXPECT_FALSE(boss->FinishAttackFrameEvent);
}

// An HP-threshold passive fires once per unit; an attack-count passive resets the count.
TEST_F(BattleTest, PassivesResetWhatTheirConditionReads) {
    UseSkills({Strike(4001, 0.0f, 10.0f, 2, 0.5f), Strike(4002, 0.0f, 10.0f, 1, 3.0f)});
    CharacterData low = Row(1000, 10.0f, 1, 0.0f);
    low.passiveSlot = 4001;
    CharacterData counting = low;
    counting.passiveSlot = 4002;
    Unit* wounded = AddUnit(low, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* fighter = AddUnit(counting, ZUG::eUnitTeamType::Friend, {40, 0, 0});
    Unit* post = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 300});
    wounded->SetCurrentHP(400);
    fighter->normalattackcount = 3;
    StartBattle();
    Step(20);
    EXPECT_EQ(post->CurrentHP(), 980);
    EXPECT_TRUE(wounded->GetUnitSkillController()->UsePassiveSkill());
    EXPECT_EQ(fighter->normalattackcount, 0);
    Step(40);
    EXPECT_EQ(post->CurrentHP(), 980);
}

// A flight of 30 at 60 degrees: v = 18.43, T = 3.26 of flight time, 0.625 per frame at Speed 5:
// six steps move, the seventh ends it.
TEST_F(BattleTest, AnAirMoveFlightLastsItsFlightTime) {
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::HeroBattle;
    Unit* flyer = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 30});
    flyer->SetTarget(target);
    flyer->ChangeState(State_AirMove::Instance());
    EXPECT_EQ(flyer->AirMoveEndPos, glm::vec3(0, 0, 30));
    Step(6);
    EXPECT_EQ(StateOf(*flyer), Reports(StateType::AirMove));
    EXPECT_GT(flyer->Position().y, 0.0f);
    Step(1);
    EXPECT_NE(StateOf(*flyer), Reports(StateType::AirMove));
    EXPECT_NEAR(flyer->AirMoveEacapeTime, 3.75f, 1e-5f);

    // A hop of 3 or less ends at its first step.
    flyer->SetTarget(target);
    flyer->AirMoveEacapeTime = 0.0f;
    target->GetTransform()->SetPosition(flyer->Position() + glm::vec3(2, 0, 0));
    flyer->ChangeState(State_AirMove::Instance());
    Step(1);
    EXPECT_NE(StateOf(*flyer), Reports(StateType::AirMove));
}

// Outside a hero battle a friendly flight ends on the opposing hero tile the roll names.
TEST_F(BattleTest, AnAirMoveLandsOnTheRolledOpposingHeroTile) {
    PickingManager* board = PickingManager::GetInstance();
    for (int index : {100, 101, 102}) {
        engine::GameObject* cell = engine::GameObject::Create("Tile");
        cell->GetTransform()->SetPosition({static_cast<float>(index), 0, 200});
        Tile* tile = cell->AddComponent<Tile>();
        tile->index_ = index;
        board->EnemyHeroTile[index] = tile;
    }
    ScriptedRolls& rolls = ScriptRolls({101});
    Unit* flyer = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    flyer->ChangeState(State_AirMove::Instance());
    EXPECT_EQ(rolls.draws, 1);
    EXPECT_EQ(flyer->AirMoveEndPos, glm::vec3(101, 0, 200));
}

// Fascination without a target walks straight ahead at 2 units a second; an ordered move ends
// within 1.0 of its destination.
TEST_F(BattleTest, FascinationWalksAndAnOrderedMoveStopsNearItsPoint) {
    Unit* charmed = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    charmed->ChangeState(State_Fascination::Instance());
    Step(8);
    EXPECT_NEAR(glm::distance(charmed->Position(), glm::vec3(0, 0, 0)), 2.0f, 1e-4f);
    EXPECT_EQ(StateOf(*charmed), Reports(StateType::Fascination));

    Unit* hero = AddUnit(Row(1000, 10.0f, 1, 8.0f, 2), ZUG::eUnitTeamType::Friend, {50, 0, 0});
    hero->MovePos = {50, 0, 10};
    hero->ChangeState(State_FixedMove::Instance());
    EXPECT_EQ(StateOf(*hero), Reports(StateType::FixedMove));
    Step(8);
    EXPECT_EQ(StateOf(*hero), Reports(StateType::FixedMove));
    Step(3);
    EXPECT_NE(StateOf(*hero), Reports(StateType::FixedMove));
    EXPECT_LT(glm::distance(hero->Position(), hero->MovePos), 1.2f);
}

// A timed control buff of `seconds` on the unit, cast by itself.
void Control(Unit& unit, ZUG::eSkillAbilityType code, float seconds) {
    UnitSkillManager::GetInstance()->ApplySkillAbility(
        &unit, &unit, static_cast<int>(ZUG::eSkillSlotType::ActiveSlot), 1, seconds, 1.0f, 1,
        static_cast<int>(code));
}

struct ControlCase {
    std::string name;
    const State<Unit>* state;
    // Battle time (seconds, frames of 1/8 s) through which the unit is still in the state; it
    // has left it one frame later.
    float holdsThrough;
    // Puts the unit (at the origin, movement 0) into the state; `other` is an enemy 30 ahead.
    std::function<void(Unit& unit, Unit& other)> enter;
    // Checked in the frame the state ended.
    std::function<void(const Unit& unit)> ended;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlStates : public BattleTest, public ::testing::WithParamInterface<ControlCase> {};

// Flights, ordered moves, fascination and stun follow battle time: 1/8 s at normal speed, 1/2 s
// at double speed, 5 s of real time paused (nothing moves, nothing ends), then normal speed;
// each ends one frame after its battle time has passed, where it would have at normal speed.
TEST_P(ControlStates, LastTheirBattleTimeAcrossSpeedChanges) {
    const ControlCase& c = GetParam();
    Unit* unit = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* other = AddUnit(Row(1000, 10.0f, 1, 0.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 30});
    c.enter(*unit, *other);
    const auto inState = [&] { return unit->StateController().CurState == c.state; };
    ASSERT_TRUE(inState());

    Step(1);
    engine::Time::SetTimeScale(2.0f);
    Step(2);
    float battleTime = 0.625f;
    EXPECT_TRUE(inState());
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 paused = unit->Position();
    Step(40);
    EXPECT_TRUE(inState());
    EXPECT_EQ(unit->Position(), paused);
    engine::Time::SetTimeScale(1.0f);
    while (battleTime < c.holdsThrough) {
        Step(1);
        battleTime += 0.125f;
        ASSERT_TRUE(inState()) << "left at " << battleTime << " s of battle time";
    }
    Step(1);
    EXPECT_FALSE(inState());
    c.ended(*unit);
}

INSTANTIATE_TEST_SUITE_P(
    States, ControlStates,
    ::testing::Values(
        // The flight of 30 at 60 degrees: T = 3.26 of flight time, 0.65 s of battle time; it
        // ends with the flight time and the forward distance of the flight at normal speed.
        ControlCase{"AirMove", State_AirMove::Instance(), 0.75f,
                    [](Unit& unit, Unit& other) {
                        ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::HeroBattle;
                        unit.SetTarget(&other);
                        unit.ChangeState(State_AirMove::Instance());
                    },
                    [](const Unit& unit) {
                        EXPECT_NEAR(unit.AirMoveEacapeTime, 3.75f, 1e-5f);
                        // v cos(60) x 3.75, v = sqrt(30 x 9.8 / sin 120)
                        EXPECT_NEAR(unit.Position().z, 34.547f, 1e-2f);
                    }},
        // 10 to go at 8 a second in fixed steps of 0.02 s: 56 steps (8.96) by 1.125 s, 62
        // (9.92, within 1.0) by 1.25 s.
        ControlCase{"FixedMove", State_FixedMove::Instance(), 1.125f,
                    [](Unit& unit, Unit&) {
                        unit.myUnitData.movement = 8.0f;
                        unit.MovePos = {0, 0, 10};
                        unit.ChangeState(State_FixedMove::Instance());
                    },
                    [](const Unit& unit) { EXPECT_NEAR(unit.Position().z, 9.92f, 1e-3f); }},
        // A 2 s buff, walking ahead at 2 a second: 4 by its end.
        ControlCase{
            "Fascination", State_Fascination::Instance(), 1.875f,
            [](Unit& unit, Unit&) { Control(unit, ZUG::eSkillAbilityType::Fascination, 2.0f); },
            [](const Unit& unit) { EXPECT_NEAR(unit.Position().z, 4.0f, 1e-3f); }},
        ControlCase{"Stun", State_Stun::Instance(), 1.875f,
                    [](Unit& unit, Unit&) { Control(unit, ZUG::eSkillAbilityType::Stun, 2.0f); },
                    [](const Unit& unit) { EXPECT_EQ(unit.Position(), glm::vec3(0, 0, 0)); }}),
    battletest::CaseName<ControlCase>);

}  // namespace
