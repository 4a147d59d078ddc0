#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BattleFixture.h"
#include "battle/AnimationController.h"
#include "battle/State_Move.h"
#include "battle/State_NormalSkill.h"
#include "battle/State_SeachTarget.h"
#include "battle/Tile.h"
#include "engine/core/Transform.h"
#include "engine/scene/Rigidbody.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;
using StateType = ZUG::eUnitStateType;

class Movement : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        UseSkills({Skill(1001, 1.0f)});
    }
    // A unit with a normal attack that walks 1 unit per frame (8 units a second).
    Unit* Walker(int attackType, float range, const glm::vec3& at, Team team = Team::Friend) {
        CharacterData row = Row(1000, range, attackType, 8.0f);
        row.normalSlot = 1001;
        return AddUnit(row, team, at);
    }
    // A unit that neither moves nor attacks.
    Unit* Post(const glm::vec3& at, Team team = Team::Enemy) {
        return AddUnit(Row(1000, 0.0f, 2, 0.0f), team, at);
    }
};

TEST_F(Movement, ARangedUnitStopsOnceItsTargetIsWithinRangeAfterThatFramesStep) {
    Unit* archer = Walker(2, 20.0f, glm::vec3(0.0f));
    Unit* target = Post(glm::vec3(30.0f, 0.0f, 0.0f));
    StartBattle();
    Step(1);  // idle -> search -> move
    EXPECT_EQ(archer->targetUnit.Get(), target);
    EXPECT_EQ(StateOf(*archer), Reports(StateType::Move));
    EXPECT_EQ(archer->AniController()->CurClipName(), "Move");
    // Each frame first checks, then steps: at distance 20 (frame 12) the attack starts; the unit
    // still takes that frame's step, and the attack's late step puts it back where the attack
    // began.
    Step(10);
    EXPECT_EQ(archer->Position().x, 10.0f);
    EXPECT_EQ(StateOf(*archer), Reports(StateType::Move));
    Step(1);
    EXPECT_EQ(StateOf(*archer), Reports(StateType::NormalSkill));
    EXPECT_EQ(archer->Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    Step(8);
    EXPECT_EQ(archer->Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    // It turned toward its target on the way.
    EXPECT_GT(glm::dot(archer->GetTransform()->Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f);
}

TEST_F(Movement, AMeleeUnitStartsItsAttackOnContactBeforeItsReach) {
    Unit* knight = Walker(1, 1.5f, glm::vec3(0.0f));  // reach 1.5 + 5
    Post(glm::vec3(30.0f, 0.0f, 0.0f));
    StartBattle();
    Step(21);  // at x = 20 the two spheres of radius 5 touch
    EXPECT_EQ(knight->Position().x, 20.0f);
    EXPECT_EQ(StateOf(*knight), Reports(StateType::Move));
    Step(1);  // the contact of the next fixed step
    EXPECT_EQ(StateOf(*knight), Reports(StateType::NormalSkill));
    EXPECT_EQ(knight->Position().x, 20.0f);
    EXPECT_GT(knight->myUnitData.attackRange, 6.49f);
    EXPECT_LT(knight->myUnitData.attackRange, 6.51f);
}

TEST_F(Movement, AUnitThatCannotMoveSearchesAgainAtItsFirstStepThenEveryThreeSeconds) {
    Unit* tower = Post(glm::vec3(0.0f), Team::Friend);
    Unit* far = Post(glm::vec3(40.0f, 0.0f, 0.0f));
    StartBattle();
    Step(2);  // the first step in move searched again at once
    EXPECT_EQ(tower->targetUnit.Get(), far);
    Unit* near = Post(glm::vec3(0.0f, 0.0f, 20.0f));
    Step(23);  // 2.875 s since that search
    EXPECT_EQ(tower->targetUnit.Get(), far);
    Step(1);  // 3 s
    EXPECT_EQ(tower->targetUnit.Get(), near);
    EXPECT_EQ(tower->Position(), glm::vec3(0.0f));
    EXPECT_EQ(StateOf(*tower), Reports(StateType::Move));
}

TEST_F(Movement, ALostTargetSendsTheUnitBackToSearch) {
    Unit* archer = Walker(2, 5.0f, glm::vec3(0.0f));
    Unit* first = Post(glm::vec3(30.0f, 0.0f, 0.0f));
    Unit* second = Post(glm::vec3(-40.0f, 0.0f, 0.0f));
    StartBattle();
    Step(3);
    ASSERT_EQ(archer->targetUnit.Get(), first);
    // Destroyed without dying: it counts as no unit from the end of the frame.
    Battle().EnemyList.erase(Battle().EnemyList.begin());
    engine::Object::Destroy(first->GetGameObject());
    Step(1);
    EXPECT_FALSE(archer->targetUnit);
    Step(1);
    EXPECT_EQ(archer->targetUnit.Get(), second);
    EXPECT_EQ(StateOf(*archer), Reports(StateType::Move));
}

TEST_F(Movement, WithoutOpponentsSearchAndIdleAlternateAndAfterTheBattleIdlePlaysVictory) {
    Unit* alone = Walker(1, 1.5f, glm::vec3(0.0f));
    StartBattle();
    Step(1);
    EXPECT_EQ(StateOf(*alone), Reports(StateType::SeachAttackTarget));
    Step(1);
    EXPECT_EQ(StateOf(*alone), Reports(StateType::Idle));
    Step(1);
    EXPECT_EQ(StateOf(*alone), Reports(StateType::SeachAttackTarget));

    Battle().BattleState = ZUG::eBattleState::BattleEnd;
    Step(2);  // search -> idle, which stays
    EXPECT_EQ(StateOf(*alone), Reports(StateType::Idle));
    AnimationController* animation = alone->AniController();
    EXPECT_EQ(animation->CurClipName(), "Idle");
    // "Idle" loops: its normalised time passes 1 after a second, then "Victory" starts, and
    // starts over each time it ends.
    Step(8);
    EXPECT_EQ(animation->CurClipName(), "Victory");
    ASSERT_TRUE(H().StepUntil([&] { return animation->NormalizedTime() >= 1.0f; }, 40, kDt));
    Step(1);
    EXPECT_EQ(animation->CurClipName(), "Victory");
    EXPECT_LT(animation->NormalizedTime(), 0.1f);
    EXPECT_EQ(StateOf(*alone), Reports(StateType::Idle));
}

TEST_F(Movement, OfSeveralReadyChecksTheLastStandsAndTheSkillsPassedOverStayReady) {
    UseSkills({Skill(1001, 1.0f), Skill(2001, 999.0f)});
    CharacterData row = Row(1000, 1.5f, 1, 8.0f);  // reach 6.5
    row.normalSlot = 1001;
    row.activeSlot = 2001;
    Unit* knight = AddUnit(row, Team::Friend, glm::vec3(0.0f));
    Post(glm::vec3(6.0f, 0.0f, 0.0f));
    StartBattle();
    Step(2);
    EXPECT_EQ(StateOf(*knight), Reports(StateType::ActiveSkill));
    EXPECT_EQ(knight->StateController().PreState, State_NormalSkill::Instance());
    EXPECT_TRUE(knight->normalAttackChecker);
}

TEST_F(Movement, APauseFreezesEveryStepOfEveryUnit) {
    Tile* tile = engine::GameObject::Create("Tile")->AddComponent<Tile>();
    Unit* placed = AddUnit(Row(100, 1.5f), Team::Friend, glm::vec3(20.0f, 0.0f, 0.0f));
    placed->SetTargetTile(tile);
    Battle().IngameBattlePause = true;
    Step(4);  // not even the glide to the tile, a fixed step
    EXPECT_EQ(placed->Position(), glm::vec3(20.0f, 0.0f, 0.0f));

    Battle().IngameBattlePause = false;
    Unit* archer = Walker(2, 5.0f, glm::vec3(0.0f, 0.0f, 40.0f));
    Post(glm::vec3(0.0f, 0.0f, 80.0f));
    StartBattle();
    Step(3);
    const glm::vec3 where = archer->Position();
    const float timer = archer->attackTimer;
    Battle().IngameBattlePause = true;
    Step(8);
    EXPECT_EQ(archer->Position(), where);
    EXPECT_EQ(archer->attackTimer, timer);
    Battle().IngameBattlePause = false;
    Step(1);
    EXPECT_EQ(archer->attackTimer, timer - 0.125f);
}

TEST_F(Movement, BeforeTheBattleAnIdleUnitGlidesToItsTileAndSnapsOnIt) {
    Tile* tile = engine::GameObject::Create("Tile")->AddComponent<Tile>();
    tile->GetTransform()->SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    Unit* close = AddUnit(Row(100, 1.5f), Team::Friend, glm::vec3(4.9f, 0.0f, 0.0f));
    close->SetTargetTile(tile);
    Unit* distant = AddUnit(Row(100, 1.5f), Team::Friend, glm::vec3(20.0f, 0.0f, 0.0f));
    distant->SetTargetTile(tile);

    const double fixedStep = 0.02f;
    Step(1, fixedStep);  // one fixed step
    EXPECT_EQ(close->Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    const float t = 0.02f * 8.0f;
    float x = 20.0f;
    x = x + (0.0f - x) * t;
    EXPECT_EQ(distant->Position().x, x);
    int steps = 1;
    while (distant->Position().x >= 5.0f && steps < 100) {
        x = x + (0.0f - x) * t;
        Step(1, fixedStep);
        ++steps;
        ASSERT_EQ(distant->Position().x, x) << "after " << steps << " fixed steps";
    }
    Step(1, fixedStep);
    EXPECT_EQ(distant->Position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace battletest
