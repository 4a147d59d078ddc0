// The developer test scene driven by keys: the unit stands on its tile facing a dummy target,
// walks with W/A/S/D, attacks with Space (a ranged unit fires its test bullet at the clip's
// moment) and casts with F.

#include <gtest/gtest.h>

#include "battle/PickingManager.h"
#include "battle/TestBullet.h"
#include "battle/TestEnemyUnitSet.h"
#include "battle/TestUnit.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "support/GameHarness.h"

namespace {

class TestSceneTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        H().LoadScene("TestScene");
        H().StepFrames(2);
        unit_ = H().Find("TestUnit")->GetComponent<TestUnit>();
        dummy_ = H().Find("EnemyList/Dummy")->GetComponent<TestEnemyUnitSet>();
    }
    int BulletsInFlight() {
        int n = 0;
        for (TestBullet* bullet : engine::Object::FindObjectsOfType<TestBullet>())
            n += bullet->BulletMoveType == 1 ? 1 : 0;
        return n;
    }
    TestUnit* unit_ = nullptr;
    TestEnemyUnitSet* dummy_ = nullptr;
};

TEST_F(TestSceneTest, UnitAndDummyStandOnTile45OfTheirBoards) {
    ASSERT_NE(unit_, nullptr);
    ASSERT_NE(dummy_, nullptr);
    PickingManager* picking = PickingManager::GetInstance();
    EXPECT_EQ(unit_->GetTransform()->Position(),
              picking->friendTileParent->GetChild(45)->GetTransform()->Position());
    EXPECT_EQ(dummy_->GetTransform()->Position(),
              picking->enemyTileParent->GetChild(45)->GetTransform()->Position());
    EXPECT_EQ(unit_->TempTarget.Get(), dummy_->GetGameObject());
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::Idle);
    EXPECT_EQ(dummy_->anicontroller->GetCurrentAniClipName(), "Idle");
}

TEST_F(TestSceneTest, KeysWalkAttackAndCast) {
    const glm::vec3 start = unit_->GetTransform()->Position();
    H().GetInput().KeyDown(engine::KeyCode::W);
    H().StepFrames(30);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::Move);
    const glm::vec3 walked = unit_->GetTransform()->Position() - start;
    EXPECT_GT(walked.z, 20.0f);
    EXPECT_NEAR(walked.x, 0.0f, 1e-4f);
    H().GetInput().KeyUp(engine::KeyCode::W);
    H().StepFrames(2);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::Idle);

    // Space: the attack clip, one bullet at its moment, then idle again.
    H().GetInput().TapKey(engine::KeyCode::Space);
    H().StepFrames(2);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::NormalSkill);
    EXPECT_EQ(unit_->AniController->GetCurrentAniClipName(), "Attack");
    H().StepFrames(60);
    EXPECT_EQ(BulletsInFlight(), 1);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::Idle);
    EXPECT_FALSE(unit_->AniEventCheck);

    // F: the skill clip and its moving effect.
    H().GetInput().TapKey(engine::KeyCode::F);
    H().StepFrames(2);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::ActiveSkill);
    EXPECT_EQ(unit_->AniController->GetCurrentAniClipName(), "Skill");
    H().StepFrames(120);
    EXPECT_EQ(unit_->AniType, ZUG::eUnitStateType::Idle);
}

}  // namespace
