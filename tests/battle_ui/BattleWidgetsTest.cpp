// The battle's small screens on the real scene: the hero active-skill buttons, the raid boss's
// gauge, the heroes' health bars and the camera's glide, pan and pinch zoom.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle/HeroUnit.h"
#include "battle/RaidBossUnit.h"
#include "battle_ui/ActiveSkillIconUnit.h"
#include "battle_ui/HeroUnitHpBar.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/RaidBossHPBar.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "state/RaidInfo.h"
#include "tables/GameBalance.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Runs the battle's widgets on the real scene and checks what they display after the state behind
// them changes. The tests mostly write straight into a unit, the boss or the camera, step one or
// more frames and then read the widget, because the widgets pick up such changes in their frame
// update. Others send taps, drags, touches or the back key through the harness. The deck is one
// guard and one hero, and the raid tests derive from this fixture to enter with a boss instead.
// Camera tests first step two frames and require InputFfreeze to be off, so that the opening glide
// does not mix with their own movement.
class BattleWidgetsTest : public BattleSceneTest {
protected:
    void EnterStage() {
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {3, kHero, 100}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    void Start() {
        H().Tap(*Screen().BattleStartBtn);
        H().StepFrames(1);
    }
    IngameCamera& Camera() { return *Screen().StageCamera; }
    engine::Camera& MainCamera() { return *engine::Camera::Main(); }
};

TEST_F(BattleWidgetsTest, TheSkillButtonShowsTheCooldownAndCastsOnlyWhenReady) {
    EnterStage();
    Start();
    std::vector<ActiveSkillIconUnit*> buttons =
        engine::Object::FindObjectsOfType<ActiveSkillIconUnit>();
    // The deck holds one hero and one guard, and only the hero gets a button.
    ASSERT_EQ(buttons.size(), 1u);
    ActiveSkillIconUnit& button = *buttons[0];
    Unit& hero = *button.OwnerUnit;
    ASSERT_TRUE(hero.myskillData[1].has_value());
    // The units stand still; the button still reads them each frame.
    Battle().IngameBattlePause = true;
    // A round cooldown makes the fill easy to follow: 12.34 seconds left of 20 fills 0.617 of the
    // mask, 9.87 fills 0.4935.
    hero.myskillData[1]->coolTime = 20.0f;
    struct Case {
        float left;
        const char* shown;
    };
    // From ten seconds upwards the count has no decimals, below ten it has one. 12.34 reads 12 and
    // 9.87 reads 9.9, while exactly 10 falls on the side without decimals.
    for (const Case& c : {Case{12.34f, "12"}, Case{9.87f, "9.9"}, Case{10.0f, "10"}}) {
        hero.activeSkillTimer = c.left;
        H().StepFrames(1);
        EXPECT_EQ(button.CoolTimeCount->text, c.shown);
        EXPECT_FLOAT_EQ(button.SkillCoolTimeMaskImage->FillAmount(),
                        c.left / hero.myskillData[1]->coolTime);
        EXPECT_TRUE(button.SkillCoolTimeMaskImage->Enabled());
    }
    // A skill without cooldown: an empty mask, never NaN.
    const float coolTime = hero.myskillData[1]->coolTime;
    // The last case left 10 seconds on the timer, so a plain division by this zero would not give
    // a usable fill. The old cooldown is put back afterwards for the taps that follow.
    hero.myskillData[1]->coolTime = 0.0f;
    H().StepFrames(1);
    EXPECT_EQ(button.SkillCoolTimeMaskImage->FillAmount(), 0.0f);
    hero.myskillData[1]->coolTime = coolTime;

    struct Refusal {
        const char* name;
        float left;
        bool ban;
        bool pending;
    };
    // Each case sets just one obstacle and leaves the other two clear, so a refusal can be traced
    // to that condition. The state is read right before the tap, and no cast means that it has not
    // changed.
    for (const Refusal& r :
         {Refusal{"cooling down", 3.0f, false, false}, Refusal{"skills banned", 0.0f, true, false},
          Refusal{"automatic cast pending", 0.0f, false, true}}) {
        SCOPED_TRACE(r.name);
        hero.activeSkillTimer = r.left;
        hero.skillBan = r.ban;
        hero.activeSkillChecker = r.pending;
        const int state = hero.StateController().GetCurrentState();
        H().Tap(*button.SkillBtn);
        EXPECT_EQ(hero.StateController().GetCurrentState(), state);
    }
    // With all three obstacles gone, one frame lets the button see that the skill is ready and
    // switch its mask off. The same tap that was refused above now casts.
    hero.activeSkillTimer = 0.0f;
    hero.skillBan = false;
    hero.activeSkillChecker = false;
    H().StepFrames(1);
    EXPECT_FALSE(button.SkillCoolTimeMaskImage->Enabled());
    H().Tap(*button.SkillBtn);
    EXPECT_EQ(hero.StateController().GetCurrentState(),
              static_cast<int>(ZUG::eUnitStateType::ActiveSkill));
}

TEST_F(BattleWidgetsTest, TheSkillButtonOfADeadUnitStaysGreyed) {
    EnterStage();
    Start();
    ActiveSkillIconUnit& button = *engine::Object::FindObjectOfType<ActiveSkillIconUnit>();
    // Zero health removes the unit within the next four frames and OwnerUnit turns null. The
    // button outlives its owner, so it has to settle on a fixed look without reading the unit:
    // full mask, no count, not clickable, empty health bar.
    button.OwnerUnit->SetCurrentHP(0);
    H().StepFrames(4);
    ASSERT_EQ(button.OwnerUnit.Get(), nullptr);
    EXPECT_EQ(button.SkillCoolTimeMaskImage->FillAmount(), 1.0f);
    EXPECT_FALSE(button.CoolTimeCount->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button.SkillBtn->interactable);
    EXPECT_EQ(button.HpBar->Value(), 0.0f);
}

TEST_F(BattleWidgetsTest, HeroBarsFollowTheirHeroAndGoWithIt) {
    EnterStage();
    Start();
    HeroUnitHpBar* bar = engine::Object::FindObjectOfType<HeroUnitHpBar>();
    ASSERT_NE(bar, nullptr);
    HeroUnit& hero = *bar->UITarget;
    EXPECT_TRUE(bar->GetGameObject()->IsChildOf(Screen().FieldUnitUICanvas.Get()));
    // The bar's value is in health points and not a share from 0 to 1, so it is compared with
    // CurrentHP directly.
    hero.SetCurrentHP(hero.myUnitData.hp / 2);
    H().StepFrames(1);
    EXPECT_EQ(bar->TargetUnitHpbar->Value(), static_cast<float>(hero.CurrentHP()));
    // It stands on the screen point 20 units above its hero, wherever the hero goes.
    for (const glm::vec3 offset : {glm::vec3(0.0f), glm::vec3(30.0f, 0.0f, -20.0f)}) {
        // The zero offset checks the bar where the hero already stands, the second one after a
        // move along x and z. The bar is allowed one frame to catch up.
        hero.GetTransform()->SetPosition(hero.Position() + offset);
        H().StepFrames(1);
        const glm::vec2 expected = ScreenOf(hero.Position() + glm::vec3(0.0f, 20.0f, 0.0f));
        const glm::vec2 shown = H().ScreenPointOf(*bar->GetGameObject());
        EXPECT_NEAR(shown.x, expected.x, 1.0f);
        EXPECT_NEAR(shown.y, expected.y, 1.0f);
    }
    // The bar is destroyed along with its hero, so it is watched through a Ref from here on.
    engine::Ref<HeroUnitHpBar> kept = bar;
    hero.SetCurrentHP(0);
    H().StepFrames(4);
    EXPECT_EQ(kept.Get(), nullptr);
}

class RaidBarTest : public BattleWidgetsTest {
protected:
    // Enters a boss raid and returns its gauge. CurrentBossInfo must be set before Enter, because
    // the boss and the level shown come from it. A missing bar throws, since a fatal gtest
    // assertion can be used only in a function that returns void.
    RaidBossHPBar& EnterRaid(int level) {
        RaidInfo boss;
        boss.bossCount = 910101;
        boss.bossLevel = level;
        Picking().CurrentBossInfo = boss;
        Deck(eDeckIndex::Raid, {{1, kGuard1, 0}});
        Enter(eIngameModeType::BossRaid, eDeckIndex::Raid);
        RaidBossHPBar* bar = engine::Object::FindObjectOfType<RaidBossHPBar>();
        if (bar == nullptr)
            throw std::runtime_error("the raid has no boss bar");
        return *bar;
    }
};

TEST_F(RaidBarTest, TheBarReadsGroupedHpAndTheLevel) {
    RaidBossHPBar& bar = EnterRaid(7);
    RaidBossUnit& boss = *bar.UITarget;
    EXPECT_EQ(bar.BossLevel->text, "Lv.7");
    boss.myUnitData.hp = 2000000;
    boss.SetCurrentHP(1234567);
    H().StepFrames(1);
    EXPECT_EQ(bar.BossHp->text, "1,234,567/2,000,000");
    // The cast gauge eases toward a fifth per cast.
    boss.useActiveSkillCount = 1;
    // Read after the cast count changed but before a frame ran, so it is the starting point of the
    // easing. One frame covers the share t of the way to 0.2: from 0 with a t of 0.04, for
    // example, the gauge would reach 0.008.
    const float before = bar.ActiveSkillCount->FillAmount();
    H().StepFrames(1);
    const float t = static_cast<float>(testsupport::EngineHarness::kFrame) * 2.0f;
    EXPECT_NEAR(bar.ActiveSkillCount->FillAmount(), before + (0.2f - before) * t, 1e-5f);
}

// The board opened over the field hides the boss bar; closing it, by its close button or by
// the back key, shows the bar again.
TEST_F(RaidBarTest, TheBossBarGivesWayToTheOpenBoard) {
    engine::GameObject& bar = *EnterRaid(1).GetGameObject();
    ASSERT_TRUE(bar.ActiveInHierarchy());
    IngameInvenController& board = *IngameInvenController::Of(Picking().invenController);
    // Both ways of closing run on the same scene, one after the other. The second round therefore
    // also shows that the first left the bar and the board able to go through it again.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        H().Tap(*Screen().InvenSwitch);
        H().StepFrames(90);
        ASSERT_TRUE(board.openInventory);
        // Asks for activity in the hierarchy, so the bar counts as hidden whether it or one of its
        // parents was switched off.
        EXPECT_FALSE(bar.ActiveInHierarchy());
        if (backKey) {
            H().GetInput().TapKey(engine::KeyCode::Escape);
        } else {
            H().Tap(*board.CloseBtn);
        }
        H().StepFrames(2);
        EXPECT_FALSE(board.openInventory);
        EXPECT_TRUE(bar.ActiveInHierarchy());
    }
}

TEST_F(RaidBarTest, ColourStagesMoveOneAFrameAndNeverBack) {
    struct Case {
        const char* name;
        float share;
        std::vector<int> stages;  // after each of the next frames
    };
    // The first threshold lies between 69 % and 71 %: the former moves to stage 1 and stays there,
    // the latter stays at 0. A drop straight to 20 % belongs to stage 2 but passes through stage 1
    // on the way, one stage per frame.
    for (const Case& c : {Case{"69 %", 0.69f, {1, 1}}, Case{"71 %", 0.71f, {0, 0}},
                          Case{"full to 20 %", 0.2f, {1, 2}}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        RaidBossHPBar& bar = EnterRaid(1);
        RaidBossUnit& boss = *bar.UITarget;
        boss.myUnitData.hp = 100000;
        boss.SetCurrentHP(static_cast<int>(100000 * c.share));
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.stages.size(); ++i) {
            H().StepFrames(1);
            seen.push_back(bar.HpBarState);
        }
        EXPECT_EQ(seen, c.stages);
        // Healing back to full must leave the stage where it was. At 71 % the bar never left stage
        // 0, so there is nothing to fall back from.
        if (bar.HpBarState > 0) {
            boss.SetCurrentHP(100000);
            H().StepFrames(1);
            EXPECT_EQ(bar.HpBarState, c.stages.back());
            EXPECT_NE(bar.HPBarFillImage->sprite, nullptr);
        }
    }
}

TEST_F(BattleWidgetsTest, AGlideEndsOnlyWhenPositionRotationAndFieldOfViewHaveArrived) {
    EnterStage();
    H().StepFrames(2);
    ASSERT_FALSE(Camera().InputFfreeze);
    const CameraData::CameraTransform& row = *GameBalance::cameradata->GetCameraData(3);
    // The test needs a real turn to wait for. If the angles were equal, the glide could end
    // without showing that it waits for the rotation.
    ASSERT_NE(row.angX, Camera().cameraTransform->EulerAngles().x);
    Camera().CameraViewTransform = row;
    // The flag marks a glide in progress: the target is set first, the flag starts the movement,
    // and the camera clears it on arrival.
    Camera().InputFfreeze = true;
    H().StepFrames(1);
    // The position arrives in the first frame; the turn and the zoom go on.
    EXPECT_EQ(Camera().cameraTransform->Position(), glm::vec3(row.posX, row.posY, row.posZ));
    H().StepFrames(1);
    EXPECT_TRUE(Camera().InputFfreeze);
    // Waits at most 600 frames for the flag to clear. By then the field of view must match
    // exactly, while the angle may differ by a thousandth of a degree.
    ASSERT_TRUE(H().StepUntil([&] { return !Camera().InputFfreeze; }, 600));
    EXPECT_NEAR(Camera().cameraTransform->EulerAngles().x, row.angX, 1e-3f);
    EXPECT_EQ(MainCamera().fieldOfView, row.fov);
}

TEST_F(BattleWidgetsTest, APanThatWouldLeaveEitherBoundMovesNeitherAxis) {
    EnterStage();
    H().StepFrames(2);
    ASSERT_FALSE(Camera().InputFfreeze);
    const CameraData::CameraTransform row = *Camera().CameraViewTransform;
    engine::Transform& cam = *Camera().cameraTransform;
    const glm::vec2 from{540.0f, 1250.0f};
    // One complete drag, with a frame after each part. The pointer is brought to the start before
    // the press, so the distance from the previous drag's end is not taken for movement.
    auto drag = [&](glm::vec2 step) {
        H().GetInput().MoveTo(from);
        H().StepFrames(1);
        H().GetInput().Press(from);
        H().StepFrames(1);
        H().GetInput().MoveTo(from + step);
        H().StepFrames(1);
        H().GetInput().Release();
        H().StepFrames(1);
    };
    const glm::vec3 start = cam.Position();
    drag({10.0f, 0.0f});
    // The camera pans at 100 units per second, so one frame of dragging is worth this much.
    // Dragging to the right moves it towards smaller x and leaves z alone.
    const float stepLength = 100.0f * static_cast<float>(testsupport::EngineHarness::kFrame);
    EXPECT_NEAR(cam.Position().x, start.x - stepLength, 1e-3f);
    EXPECT_EQ(cam.Position().z, start.z);
    // x near its bound: a diagonal drag is refused on both axes.
    cam.SetPosition({row.xMin + 0.5f, start.y, start.z});
    drag({10.0f, 10.0f});
    EXPECT_EQ(cam.Position(), glm::vec3(row.xMin + 0.5f, start.y, start.z));
    cam.SetPosition({start.x, start.y, row.zMax - 0.5f});
    drag({-10.0f, -10.0f});
    EXPECT_EQ(cam.Position(), glm::vec3(start.x, start.y, row.zMax - 0.5f));
}

TEST_F(BattleWidgetsTest, TwoFingersZoomOneDegreeAFrameInsideTheBounds) {
    EnterStage();
    H().StepFrames(2);
    ASSERT_FALSE(Camera().InputFfreeze);
    const CameraData::CameraTransform row = *Camera().CameraViewTransform;
    const float fov = MainCamera().fieldOfView;
    auto& input = H().GetInput();
    // The fingers start 280 pixels apart. As long as that distance does not grow, each frame
    // counts as zooming in.
    input.TouchDown(0, {400.0f, 1250.0f}).TouchDown(1, {680.0f, 1250.0f});
    H().StepFrames(2);
    H().StepFrames(3);
    // Fingers held still zoom in, one degree per frame.
    EXPECT_LT(MainCamera().fieldOfView, fov);
    const float held = MainCamera().fieldOfView;
    H().StepFrames(1);
    EXPECT_EQ(MainCamera().fieldOfView, held - 1.0f);
    H().StepFrames(60);
    // A step that would reach or pass fMin is not taken, so the view stops above it by one degree
    // at most. With fMin at 30, a view of 31.4 goes to 30.4 and stays, and one of exactly 31 does
    // not move.
    EXPECT_GT(MainCamera().fieldOfView, row.fMin);
    EXPECT_LE(MainCamera().fieldOfView, row.fMin + 1.0f);
    // Spreading them zooms out.
    const float low = MainCamera().fieldOfView;
    // The distance grows from 280 to 300 pixels, but the answer is still a single degree: the
    // direction of the change matters here.
    input.TouchMove(1, {700.0f, 1250.0f});
    H().StepFrames(1);
    EXPECT_EQ(MainCamera().fieldOfView, low + 1.0f);
    // Lifting both fingers (the second frame still reports the ended touch) forgets the
    // distance.
    input.TouchUp(0).TouchUp(1);
    H().StepFrames(3);
    EXPECT_EQ(Camera().PrevDist, 0.0f);
}

}  // namespace
