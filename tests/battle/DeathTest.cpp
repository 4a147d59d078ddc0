/*
 * Checks what a unit's death changes in the battle: the army lists, kill counts, battle result,
 * buffs, tile and inventory, and the resurrection that can take its place. The usual path is to
 * add units, call StartBattle, set a unit's HP to 0 or below and run frames of 1/8 s with Step, in
 * which the unit's own step finds the HP spent. Tests outside a running battle put the unit into
 * State_Die directly, because HP alone does not kill there. Armies often get a spare unit so that
 * losing one does not empty the side and end the battle.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/EffectAutoDestroy.h"
#include "battle/PickingManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_Die.h"
#include "battle/State_PassiveSkill.h"
#include "battle/State_Resurrection.h"
#include "battle/Tile.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/Time.h"
#include "state/InventoryData.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;
using StateType = ZUG::eUnitStateType;

// A buff that records its exit (and, like every buff, removes itself there).
class ExitRecorder : public BuffState<Unit> {
public:
    // The log is held by reference, so several recorders can write to one vector and their exits
    // come out in order.
    explicit ExitRecorder(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    // The name is logged before the removal: the tests keep no shared_ptr to the recorder, so
    // leaving the list can release the last one and destroy it.
    void ExitBuffState(Unit* owner) override {
        log_.push_back(name_);
        owner->StateController().RemoveBuffState(this);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// How many effects of that name are in the scene.
int EffectsNamed(const std::string& name) {
    int count = 0;
    // Effects are counted by the name of their object, which carries the "(Clone)" suffix of an
    // instantiated prefab, so callers pass the plain prefab name.
    for (const EffectAutoDestroy* effect : engine::Object::FindObjectsOfType<EffectAutoDestroy>())
        if (effect->GetGameObject()->Name() == name + "(Clone)")
            ++count;
    return count;
}

class Death : public BattleTest {
protected:
    // The base set-up comes first. Skill 1001 must be there for the normalSlot that Fighter fills
    // in, and the screen is registered with PickingManager so that a test can read the station
    // counts a death leaves on it.
    void SetUp() override {
        BattleTest::SetUp();
        UseSkills({Skill(1001, 1.0f)});
        screen = engine::GameObject::Create("StageUIController")->AddComponent<StageUIController>();
        PickingManager::GetInstance()->UIController = screen;
    }
    // A unit that stays where it is, with a normal attack.
    Unit* Fighter(Team team, int hp = 800, int unitType = 1) {
        // The fourth value is the movement, and 0 keeps the unit in place. Units of one team share
        // a point, so all opponents are equally far away.
        CharacterData row = Row(hp, 1.5f, 1, 0.0f, unitType);
        row.normalSlot = 1001;
        return AddUnit(row, team, glm::vec3(team == Team::Friend ? -20.0f : 20.0f, 0.0f, 0.0f));
    }
    StageUIController* screen = nullptr;
};

// Removal happens while the list is being stepped: with the first unit gone from index 0, the
// second slides into it and the loop goes on at index 1, the third. Code that steps the list must
// keep this one-frame delay for the test to hold.
TEST_F(Death, ADyingUnitLeavesItsListAtOnceAndTheUnitBehindItWaitsAFrame) {
    Unit* first = Fighter(Team::Friend);
    Unit* second = Fighter(Team::Friend);
    Unit* third = Fighter(Team::Friend);
    Fighter(Team::Enemy);
    for (Unit* unit : {first, second, third})
        unit->attackTimer = 5.0f;  // a running timer shows whose step ran
    StartBattle();
    first->SetCurrentHP(0);
    Step(1);
    ASSERT_EQ(Battle().FriendList.size(), 2u);
    EXPECT_EQ(Battle().FriendList[0].Get(), second);
    EXPECT_EQ(second->attackTimer, 5.0f);  // moved into the dead unit's place: skipped
    EXPECT_EQ(third->attackTimer, 5.0f - 0.125f);
    EXPECT_EQ(screen->FriendStationCount, 2);
    EXPECT_EQ(screen->EnemyStationCount, 1);
    Step(1);
    // The second unit's timer starts running only now, one frame behind the third's.
    EXPECT_EQ(second->attackTimer, 5.0f - 0.125f);
    EXPECT_EQ(Battle().BattleState, ZUG::eBattleState::BattleInProgress);
}

// The dying unit is an army unit (type 1) and its companion a hero (type 2), so only the normal
// kill count may rise. Both references to the prey read as empty once its object is destroyed.
TEST_F(Death, TheObjectGoesAtTheEndOfTheFrameAndTheKillersTargetWithIt) {
    Unit* hunter = Fighter(Team::Friend);
    Fighter(Team::Enemy, 800, 2);
    Unit* prey = Fighter(Team::Enemy);
    StartBattle();
    Step(1);
    ASSERT_EQ(hunter->targetUnit.Get(), prey);  // later in the list at the same distance
    const engine::Ref<Unit> watched = prey;
    prey->SetCurrentHP(-5);
    Step(1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(hunter->targetUnit);
    EXPECT_EQ(EffectsNamed("Explosion_Body_A"), 1);
    EXPECT_EQ(Battle().enemyNormalUnitKillCount, 1);
    EXPECT_EQ(Battle().enemyHeroUnitKillCount, 0);
}

// The counts start at their caps, 49 and 3, so one more kill of each kind shows the difference
// between the stored value and the capped reading. The friendly death must add to neither.
TEST_F(Death, KillCountsCountOpposingArmyUnitsAndHeroesUpToTheirCaps) {
    Battle().enemyNormalUnitKillCount = 49;
    Battle().enemyHeroUnitKillCount = 3;
    Unit* army = Fighter(Team::Enemy);
    Unit* hero = Fighter(Team::Enemy, 800, 2);
    Fighter(Team::Enemy);
    Unit* friendly = Fighter(Team::Friend);
    Fighter(Team::Friend);
    StartBattle();
    army->SetCurrentHP(0);
    hero->SetCurrentHP(0);
    friendly->SetCurrentHP(0);
    Step(2);  // the hero moved into the army unit's place and dies a frame later
    // The capped reading plus one: the stored counts stop at 50 and 4.
    EXPECT_EQ(Battle().enemyNormalUnitKillCount, 50);
    EXPECT_EQ(Battle().enemyHeroUnitKillCount, 4);
    EXPECT_EQ(Battle().EnemyNormalUnitKillCount(), 49);
    EXPECT_EQ(Battle().EnemyHeroUnitKillCount(), 3);
    // The total adds the capped readings, 49 + 3, not the stored 50 + 4.
    EXPECT_EQ(Battle().EnemyUnitKillCount(), 52);
}

// Leaving the list and checking the result happen in the same step, so one frame is enough.
TEST_F(Death, TheLastOpposingUnitsDeathEndsTheBattleAsAVictory) {
    Fighter(Team::Friend);
    Unit* last = Fighter(Team::Enemy);
    StartBattle();
    last->SetCurrentHP(0);
    Step(1);
    EXPECT_EQ(Battle().BattleState, ZUG::eBattleState::BattleEnd);
    EXPECT_EQ(Battle().BattleResult, ZUG::eBattleResult::Victory);
}

TEST_F(Death, BeforeTheBattleAUnitIsNotRemovedForItsHpButTakenOffTheBoardByDeath) {
    Tile* tile = engine::GameObject::Create("Tile")->AddComponent<Tile>();
    tile->index_ = 4;
    Unit* sold = Fighter(Team::Friend, 0);
    sold->myInvenData = std::make_shared<InventoryData>(InventoryData{1, 100101, -1});
    sold->SetTargetTile(tile);
    Step(2);
    EXPECT_EQ(Battle().FriendList.size(), 1u);  // 0 HP does not kill before the battle
    // No frame runs after this call, so the list, the tile, the position and the explosion are all
    // settled within the state change itself.
    sold->ChangeState(State_Die::Instance());
    EXPECT_TRUE(Battle().FriendList.empty());
    EXPECT_FALSE(tile->isOnUnit);
    EXPECT_EQ(sold->myInvenData->char_pos, -1);
    EXPECT_EQ(Battle().BattleState, ZUG::eBattleState::BeforeBattle);  // no result check
    EXPECT_EQ(EffectsNamed("Explosion_Body_A"), 1);
}

// During the battle this death would empty the enemy side and give a victory. Here the result
// stays Non, and the inventory position stays 9, where a death before the battle leaves -1.
TEST_F(Death, AfterTheBattleADeathNeitherCountsNorChecks) {
    Fighter(Team::Friend);
    Unit* late = Fighter(Team::Enemy);
    Battle().BattleState = ZUG::eBattleState::BattleEnd;
    late->myInvenData = std::make_shared<InventoryData>(InventoryData{1, 100101, 9});
    late->ChangeState(State_Die::Instance());
    EXPECT_EQ(Battle().enemyNormalUnitKillCount, 0);
    EXPECT_EQ(Battle().BattleResult, ZUG::eBattleResult::Non);
    EXPECT_EQ(late->myInvenData->char_pos, 9);
}

// A plain death drops buffs without calling ExitBuffState, so the recorder must stay silent; a
// resurrection does run the exits. Die actions add up instead of replacing each other, so both
// callbacks run, once each.
TEST_F(Death, ADyingUnitDropsItsBuffsWithoutExitsAndTakesBackTheHeroBuffsItGave) {
    std::vector<std::string> exits;
    Unit* giver = Fighter(Team::Friend);
    giver->myBuffskillData = SkillBuff{};
    giver->StateController().AddBuffState(std::make_shared<ExitRecorder>(exits, "own"));
    int takenBack = 0;
    giver->AddDieAct([&] { ++takenBack; });
    giver->AddDieAct([&] { ++takenBack; });
    Fighter(Team::Friend);
    StartBattle();
    giver->SetCurrentHP(0);
    Step(1);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(takenBack, 2);
}

TEST_F(Death, AnOnDeathPassiveFiresOnlyWhileTheBattleIsInProgress) {
    // The Die requirement makes this passive fire on death; the row below carries it in its
    // passive slot.
    UseSkills({Skill(4009, 5.0f, 0.0f, static_cast<int>(ZUG::eSkillPassiveRequirement::Die))});
    CharacterData row = Row(800, 1.5f, 1, 0.0f);
    row.passiveSlot = 4009;
    Unit* martyr = AddUnit(row, Team::Friend, {});
    Fighter(Team::Friend);
    Fighter(Team::Enemy);
    StartBattle();
    martyr->ChangeState(State_Die::Instance());
    // The machine stays in the passive state while the death goes on in the same frame.
    EXPECT_EQ(martyr->StateController().CurState, State_PassiveSkill::Instance());
    EXPECT_EQ(Battle().FriendList.size(), 1u);

    // The same row dies with the battle state set back, so the passive is passed over and the
    // machine stays in State_Die.
    Unit* early = AddUnit(row, Team::Friend, {});
    Battle().BattleState = ZUG::eBattleState::BeforeBattle;
    early->ChangeState(State_Die::Instance());
    EXPECT_EQ(early->StateController().CurState, State_Die::Instance());
}

// The rise lasts 3 s of scaled time, so framesRising is 3 / (0.125 x timeScale): 24 frames at
// normal speed and 12 at double.
struct RiseCase {
    const char* name;
    float timeScale;
    int framesRising;  // frames of 1/8 s of real time the rise lasts
};

void PrintTo(const RiseCase& c, std::ostream* os) {
    *os << c.name;
}

class Resurrection : public Death, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(Resurrection, RisesWithTheRowsHpAddedAndIsImmuneForThreeSecondsOfBattleTime) {
    const RiseCase& c = GetParam();
    std::vector<std::string> exits;
    Unit* phoenix = Fighter(Team::Friend);
    phoenix->isresurrection = true;
    phoenix->StateController().AddBuffState(std::make_shared<ExitRecorder>(exits, "first"));
    phoenix->StateController().AddBuffState(std::make_shared<ExitRecorder>(exits, "second"));
    Fighter(Team::Enemy);
    StartBattle();
    engine::Time::SetTimeScale(c.timeScale);
    phoenix->SetCurrentHP(-50);
    Step(1);
    EXPECT_EQ(StateOf(*phoenix), Reports(StateType::IsResurrected));
    // The row's 800 HP is added to what is left, -50 + 800, rather than the HP being set to the
    // maximum.
    EXPECT_EQ(phoenix->CurrentHP(), 750);
    EXPECT_TRUE(phoenix->damageimmune);
    // Buffs exit from the last added to the first.
    EXPECT_EQ(exits, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Battle().FriendList.size(), 1u);
    EXPECT_EQ(EffectsNamed("000FX_LightningStrike_02"), 1);
    // The routine resumes in the first frame whose scaled clock is 3 s past the rise.
    Step(c.framesRising - 1);
    // One frame short of the end: 23 x 0.125 is 2.875 s at normal speed and 11 x 0.25 is 2.75 s at
    // double, both under 3 s.
    EXPECT_EQ(StateOf(*phoenix), Reports(StateType::IsResurrected));
    Step(1);
    EXPECT_NE(StateOf(*phoenix), Reports(StateType::IsResurrected));
    EXPECT_FALSE(phoenix->damageimmune);
    // The flag is used up by the rise.
    EXPECT_FALSE(phoenix->isresurrection);
}

INSTANTIATE_TEST_SUITE_P(Death, Resurrection,
                         ::testing::Values(RiseCase{"AtNormalSpeed", 1.0f, 24},
                                           RiseCase{"AtDoubleSpeed", 2.0f, 12}),
                         CaseName<RiseCase>);

// The 100 frames are 12.5 s of real time, far more than the 24 a rise takes at normal speed, yet
// the scaled clock does not move.
TEST_F(Death, ARiseHoldsWhileTheTimeScaleIsZero) {
    Unit* phoenix = Fighter(Team::Friend);
    phoenix->isresurrection = true;
    Fighter(Team::Enemy);
    StartBattle();
    phoenix->SetCurrentHP(-50);
    Step(1);
    engine::Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(StateOf(*phoenix), Reports(StateType::IsResurrected));
}

// -900 + 800 leaves -100. The unit still enters the rise, but its next step finds the HP spent,
// and this time it leaves the list for good.
TEST_F(Death, ARiseThatLeavesTheHpBelowZeroEndsInDeathAtTheNextStep) {
    Unit* phoenix = Fighter(Team::Friend);
    phoenix->isresurrection = true;
    Fighter(Team::Friend);
    Fighter(Team::Enemy);
    StartBattle();
    phoenix->SetCurrentHP(-900);
    Step(1);
    EXPECT_EQ(phoenix->CurrentHP(), -100);
    EXPECT_EQ(StateOf(*phoenix), Reports(StateType::IsResurrected));
    Step(1);
    EXPECT_EQ(Battle().FriendList.size(), 1u);
}

// The boss's death only brings the summon's HP to 0. The summon dies in its own step a frame
// later, and that empties the enemy list and gives the victory.
TEST_F(Death, ARaidBossGoingFellsEveryOpposingUnitAtItsNextStep) {
    RaidBossUnit* boss =
        AddUnit<RaidBossUnit>(Row(5000, 1.5f, 1, 0.0f), Team::Enemy, glm::vec3(0.0f));
    Unit* summon = Fighter(Team::Enemy);
    Fighter(Team::Friend);
    StartBattle();
    boss->SetCurrentHP(0);
    Step(1);  // the boss dies; its object goes at the end of the frame
    EXPECT_EQ(summon->CurrentHP(), 0);
    Step(1);
    EXPECT_TRUE(Battle().EnemyList.empty());
    EXPECT_EQ(Battle().BattleResult, ZUG::eBattleResult::Victory);
}

}  // namespace
}  // namespace battletest
