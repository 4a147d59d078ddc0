// The versus intro placed on its own: both side panels slide to the horizontal centre and the
// centre image to the vertical centre, the fade-out starts once the centre image has been near
// its target for more than a second, the centre image grows while everything fades, and the
// intro removes itself when the fade on the opponent's points has ended.

#include <string>

#include <glm/vec3.hpp>

#include "arena/ArenaLoading.h"
#include "common_ui/FadeOut.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

class ArenaLoadingTest : public testsupport::GameTest {
protected:
    ArenaLoading* Place() {
        engine::GameObject* intro = H().Instantiate("prefab/Arena/ArenaLoading");
        EXPECT_NE(intro, nullptr);
        intro_ = intro;
        return intro ? intro->GetComponent<ArenaLoading>() : nullptr;
    }
    static glm::vec3 WorldOf(const engine::Ref<engine::GameObject>& part) {
        return part->GetComponent<engine::RectTransform>()->Position();
    }
    static int Fades(engine::GameObject* root) {
        return static_cast<int>(root->GetComponentsInChildren<FadeOut>(true).size());
    }
    engine::Ref<engine::GameObject> intro_;
};

TEST_F(ArenaLoadingTest, TheSidesMeetInTheMiddleThenEverythingFadesAndTheIntroGoes) {
    ArenaLoading* intro = Place();
    ASSERT_NE(intro, nullptr);
    EXPECT_LT(WorldOf(intro->MyInfoParent).x, 0.0f);
    EXPECT_GT(WorldOf(intro->TargetInfoParent).x, 1080.0f);
    // With a frame of a third of a second the panels reach their targets in one frame.
    const double third = 1.0 / 3.0;
    H().StepFrames(1, third);
    EXPECT_FLOAT_EQ(WorldOf(intro->MyInfoParent).x, 540.0f);
    EXPECT_FLOAT_EQ(WorldOf(intro->TargetInfoParent).x, 540.0f);
    EXPECT_FLOAT_EQ(WorldOf(intro->CenterImgae).y, 960.0f);
    // Their own heights stay.
    EXPECT_FLOAT_EQ(WorldOf(intro->MyInfoParent).y, 960.0f + 300.0f);
    EXPECT_FLOAT_EQ(WorldOf(intro->TargetInfoParent).y, 960.0f - 300.0f);
    // A second at the target is not yet more than a second.
    H().StepFrames(2, third);
    EXPECT_FALSE(intro->FadeoutStart);
    EXPECT_EQ(Fades(intro->GetGameObject()), 0);
    H().StepFrames(1, third);
    ASSERT_TRUE(intro->FadeoutStart);
    EXPECT_EQ(Fades(intro->GetGameObject()), 10);
    ASSERT_TRUE(intro->fadecheck);
    EXPECT_EQ(intro->fadecheck->GetGameObject(), intro->TargetRankPoint->GetGameObject());

    // The centre image grows by 0.4 a second on each axis while the fade runs.
    const float scale = intro->CenterImgae->GetTransform()->LocalScale().x;
    H().StepFrames(30);
    EXPECT_NEAR(intro->CenterImgae->GetTransform()->LocalScale().x - scale, 0.2f, 1e-3f);
    // The fades last a second; then the intro removes itself.
    H().StepFrames(35);
    EXPECT_FALSE(intro_);
}

TEST_F(ArenaLoadingTest, TheFadeWaitsUntilTheCentreImageIsNearItsTarget) {
    struct Case {
        const char* name;
        float startY;     // the centre image's world height at the start
        int framesApart;  // frames of 1/60 s before it counts
    };
    for (const Case c : {Case{"from below", 160.0f, 0}, Case{"from above", 1900.0f, 1}}) {
        Restart();
        ArenaLoading* intro = Place();
        ASSERT_NE(intro, nullptr);
        auto* centre = intro->CenterImgae->GetComponent<engine::RectTransform>();
        centre->SetPosition({centre->Position().x, c.startY, 0.0f});
        int frames = 0;
        while (intro->FadeOutStartTime == 0.0f && frames < 600) {
            H().StepFrames(1);
            ++frames;
            if (intro->FadeOutStartTime == 0.0f) {
                EXPECT_GE(centre->Position().y, 965.0f) << c.name;
            }
        }
        if (c.framesApart == 0) {
            EXPECT_EQ(frames, 1) << c.name << ": it counts from the first frame";
        } else {
            EXPECT_GT(frames, 10) << c.name;
            EXPECT_LT(centre->Position().y, 965.0f) << c.name;
        }
    }
}

TEST_F(ArenaLoadingTest, InitArenaInfoFillsBothSidesAndTakesTheScreensCentre) {
    ArenaLoading* intro = Place();
    ASSERT_NE(intro, nullptr);
    intro->InitArenaInfo("<i>Me</i>", 12345, "Rival", 987);
    EXPECT_EQ(intro->MyName->text, "<i>Me</i>");
    EXPECT_FALSE(intro->MyName->supportRichText);
    EXPECT_FALSE(intro->TargetName->supportRichText);
    EXPECT_EQ(intro->MyRankPoint->text, "12,345");
    EXPECT_EQ(intro->TargetName->text, "Rival");
    EXPECT_EQ(intro->TargetRankPoint->text, "987");
    EXPECT_FLOAT_EQ(intro->IngameCenterPosX, 540.0f);
    EXPECT_FLOAT_EQ(intro->IngameCenterPosY, 960.0f);
}

}  // namespace
