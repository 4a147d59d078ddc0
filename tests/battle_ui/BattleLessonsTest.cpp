// The overlays of the board before a battle and the lessons of the first stages: the tier stars
// of a dragged unit, the level-up label of a merge, the lesson chosen by stage and the army
// lesson's steps as the player opens and closes the board.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/IngameTutorial.h"
#include "battle_ui/IngameUnitStar.h"
#include "battle_ui/MergeLevelUpUI.h"
#include "battle_ui/MergeTutorialPopup.h"
#include "battle_ui/UnitMergeTutorial.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "state/LocalManager.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using battletest::Rec;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;
using ZUG::eIngameTutorial;

// Plays the first stages on the real battle scene and checks the overlays that guide the player.
// Each test picks the next stage and a deck, enters the battle, then sends taps or presses and
// steps frames until the overlay has had time to react. The stage's lesson or merge popup is read
// from the screen's StageTutorial, while the tier star hangs on the unit and the level-up label is
// instantiated by the test. Overlays that remove themselves are watched through an engine::Ref
// taken beforehand, because the raw pointer must not be used once the object is gone.
class BattleLessonsTest : public BattleSceneTest {
protected:
    IngameInvenController& Board() { return *IngameInvenController::Of(Picking().invenController); }
    // The stage to play is given as the last cleared one, so 10 sets clearedStage to 9. Both it
    // and the deck have to be in place before Enter, since the scene comes up with its lesson
    // already chosen. In a deck row the last number is the tile, and -1 keeps the unit off the
    // field.
    void EnterStage(int nextStage, const std::vector<Rec>& deck) {
        data_->clearedStage = nextStage - 1;
        Deck(eDeckIndex::Normal, deck);
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    // Leaves the finger down, unlike a tap, so that the state during a drag can be inspected; a
    // test that calls this ends the gesture with Release. The queued press is worked off first and
    // one more frame lets the scene react to it.
    void Press(glm::vec2 at) {
        H().GetInput().Press(at);
        H().StepQueuedInput();
        H().StepFrames(1);
    }
    void Release() {
        H().GetInput().Release();
        H().StepQueuedInput();
        H().StepFrames(1);
    }
    // Counts the small stars that are switched on. An empty slot in the list counts as not shown
    // instead of being dereferenced.
    int SmallStars(const IngameUnitStar& star) {
        int shown = 0;
        for (const auto& image : star._normalStar)
            shown += image && image->GetGameObject()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Returns null in two cases: StageTutorial is empty, or it holds something other than an
    // IngameTutorial, as on stage 3, where the merge popup sits there.
    IngameTutorial* Lesson() {
        engine::GameObject* object = Screen().StageTutorial.Get();
        return object ? object->GetComponent<IngameTutorial>() : nullptr;
    }
};

TEST_F(BattleLessonsTest, TheStarsOfADraggedUnitShowItsTierFortyUnitsAboveIt) {
    struct Case {
        int code;
        int small;
        bool high;
    };
    // The two cases lie on either side of the change of display: kGuard3 lights three small stars
    // and no high star, kGuard7 lights no small star but the high one with the number 7. The scene
    // is built anew for each, so the unit on tile 4 is the one from this case's deck.
    for (const Case c : {Case{kGuard3, 3, false}, Case{kGuard7, 0, true}}) {
        Restart();
        Prepare();
        EnterStage(10, {{1, c.code, 4}});
        Unit* unit = UnitOn(4);
        ASSERT_NE(unit, nullptr);
        auto* star = dynamic_cast<IngameUnitStar*>(unit->FieldPickingStar.Get());
        ASSERT_NE(star, nullptr);
        EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
        // The star is off before the press and after the release, so what is checked in between
        // belongs to the held unit alone.
        Press(TilePoint(4));
        H().StepFrames(1);
        ASSERT_TRUE(star->GetGameObject()->ActiveSelf()) << c.code;
        EXPECT_EQ(SmallStars(*star), c.small) << c.code;
        EXPECT_EQ(star->_highStar->GetGameObject()->ActiveSelf(), c.high) << c.code;
        if (c.high) {
            EXPECT_EQ(star->_highStarText->text, "7");
        }
        // On the overlay canvas world points are screen pixels.
        const glm::vec2 expected = engine::RectTransformUtility::WorldToScreenPoint(
            engine::Camera::Main(), unit->Position() + glm::vec3(0.0f, 40.0f, 0.0f));
        const glm::vec3 at = star->GetTransform()->Position();
        EXPECT_NEAR(at.x, expected.x, 1.0f);
        EXPECT_NEAR(at.y, expected.y, 1.0f);
        Release();
        EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
    }
}

TEST_F(BattleLessonsTest, TheLevelUpLabelMovesItsOffsetAtEveryCallAndFades) {
    EnterStage(10, {{1, kGuard1, 4}});
    Unit* unit = UnitOn(4);
    engine::GameObject* label = H().Instantiate(PickingManager::kMergeLevelUp);
    ASSERT_NE(label, nullptr);
    MergeLevelUpUI& ui = *label->GetComponent<MergeLevelUpUI>();
    // Two calls on purpose: each one moves Offset, and the (-15, 40, 0) expected below is the
    // value after the second.
    ui.SetParentUnitdata(unit);
    ui.SetParentUnitdata(unit);
    EXPECT_EQ(ui.Offset, glm::vec3(-15.0f, 40.0f, 0.0f));
    EXPECT_EQ(label->GetTransform()->LocalScale(), glm::vec3(0.8f));
    EXPECT_EQ(label->Parent(), Screen().FieldUnitUICanvas.Get());
    // The label destroys itself when its fade ends, within the 70 frames stepped here. The Ref
    // then tests false, whereas label would dangle.
    const engine::Ref<engine::GameObject> placed = label;
    H().StepFrames(70);
    EXPECT_FALSE(placed);

    // Without a unit the label stays where its template puts it and does not fade.
    engine::GameObject* idle = H().Instantiate(PickingManager::kMergeLevelUp);
    idle->GetComponent<MergeLevelUpUI>()->SetParentUnitdata(nullptr);
    const engine::Ref<engine::GameObject> kept = idle;
    H().StepFrames(70);
    EXPECT_TRUE(kept);
}

TEST_F(BattleLessonsTest, TheLessonDependsOnlyOnTheNextStage) {
    struct Case {
        int stage;
        bool overlay;
        eIngameTutorial kind;
        bool mergePopup;
    };
    // Stages 1, 2 and 6 bring an overlay lesson, stage 3 brings the merge popup instead, and 4 and
    // 5 bring neither. Stage 1 comes round again at the end to show that having played the others
    // does not change its lesson.
    const Case cases[] = {
        {1, true, eIngameTutorial::UnitPiking, false},
        {2, true, eIngameTutorial::IngameGacha, false},
        {3, false, eIngameTutorial::Non, true},
        {4, false, eIngameTutorial::Non, false},
        {5, false, eIngameTutorial::Non, false},
        {6, true, eIngameTutorial::HeroPicking, false},
        {1, true, eIngameTutorial::UnitPiking, false},  // stage 1 again before it is cleared
    };
    for (const Case& c : cases) {
        Restart();
        Prepare();
        EnterStage(c.stage, {{1, kGuard1, -1}});
        IngameTutorial* lesson = Lesson();
        EXPECT_EQ(lesson != nullptr, c.overlay) << c.stage;
        if (lesson != nullptr) {
            EXPECT_EQ(lesson->TutorialMode, c.kind) << c.stage;
        }
        engine::GameObject* tutorial = Screen().StageTutorial.Get();
        // StageTutorial may be empty, as on a stage without any lesson, so the null check has to
        // come before the component is looked up.
        EXPECT_EQ(tutorial != nullptr && tutorial->GetComponent<UnitMergeTutorial>() != nullptr,
                  c.mergePopup)
            << c.stage;
        // The hero lesson also sets the board's filter, and this holds before the board has been
        // opened.
        if (c.stage == 6) {
            EXPECT_EQ(Board().unitFilterState, 2);
        }
    }
}

// Walks the lesson through step 0, step 1, back to 0 and to 1 again before finishing it. The first
// guard stands on tile 0 and the second waits off the field, which leaves a unit to add at the
// end.
TEST_F(BattleLessonsTest, TheArmyLessonFollowsTheBoardAndEndsWithOneMoreUnit) {
    EnterStage(1, {{1, kGuard1, 0}, {2, kGuard1, -1}});
    IngameTutorial* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->UnitCount, 1);  // a unit already on the field does not count
    EXPECT_EQ(lesson->MainText->text, LocalManager::GetStr("85000"));
    H().Tap(*Screen().InvenSwitch);
    // The board needs time to open, and the step is read after these 60 frames. Reading it
    // straight after the tap would test the opening and not the lesson.
    H().StepFrames(60);
    EXPECT_EQ(lesson->TutorialStep, 1);
    EXPECT_EQ(lesson->MainText->text, LocalManager::GetStr("85001"));
    // The finger moved onto the army filter.
    EXPECT_EQ(lesson->FingerImage->GetGameObject()->Parent(),
              Board().NormalFilterBtn->GetGameObject());

    // Closing the board goes back to step 0 and the finger to the open button.
    H().Tap(*Board().CloseBtn);
    H().StepFrames(2);
    EXPECT_EQ(lesson->TutorialStep, 0);
    EXPECT_EQ(lesson->MainText->text, LocalManager::GetStr("85000"));
    EXPECT_EQ(lesson->FingerImage->GetGameObject()->Parent(),
              Screen().InvenSwitch->GetGameObject());

    H().StepFrames(60);
    H().Tap(*Screen().InvenSwitch);
    H().StepFrames(60);
    ASSERT_EQ(lesson->TutorialStep, 1);
    // Taken before the tap that ends the lesson; from there on lesson itself must not be read.
    const engine::Ref<IngameTutorial> alive = lesson;
    engine::GameObject* parent = Board().InvenItemParent.Get();
    ASSERT_GT(parent->ChildCount(), 0);
    H().Tap(*parent->GetChild(0)->GetComponent<ArmyUIUnit>()->_bgImage);
    H().StepFrames(2);
    EXPECT_FALSE(alive);
}

// Three taps for three pages: the first goes from page 1 to 2, the second to 3, and the third
// closes the popup. The taps land in a corner because the place does not matter.
TEST_F(BattleLessonsTest, TheMergePopupTurnsAPageAtEveryReleaseAndClosesAfterTheThird) {
    EnterStage(3, {{1, kGuard1, -1}});
    engine::GameObject* object = Screen().StageTutorial.Get();
    ASSERT_NE(object, nullptr);
    UnitMergeTutorial* popup = object->GetComponent<UnitMergeTutorial>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleText->text, LocalManager::GetStr("85004"));
    EXPECT_TRUE(popup->Step1Parent->ActiveSelf());
    const engine::Ref<engine::GameObject> alive = object;
    const glm::vec2 anywhere{10.0f, 10.0f};
    H().TapAt(anywhere);
    EXPECT_FALSE(popup->Step1Parent->ActiveSelf());
    EXPECT_TRUE(popup->Step2Parent->ActiveSelf());
    H().TapAt(anywhere);
    EXPECT_TRUE(popup->Step3Parent->ActiveSelf());
    H().TapAt(anywhere);
    // The page changes can be read right after a tap, but the removal is checked one frame later.
    H().StepFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(BattleLessonsTest, TheMergeHelpPopupTurnsToItsSecondExampleAndClosesAtTheSecondPress) {
    EnterStage(10, {{1, kGuard1, -1}});
    // Built from its prefab by hand, with no parent given; the check below shows that the popup
    // puts itself under the canvas. One frame passes before its title and parent are read.
    engine::GameObject* object = H().Instantiate("prefab/Ingame/MergeTutorialPopup");
    ASSERT_NE(object, nullptr);
    H().StepFrames(1);
    MergeTutorialPopup& popup = *object->GetComponent<MergeTutorialPopup>();
    EXPECT_EQ(popup.Title->text, LocalManager::GetStr("20224"));
    EXPECT_EQ(object->Parent(), engine::GameObject::Find("Canvas"));
    EXPECT_TRUE(popup.FirstTutorialLeftPatent->ActiveSelf());
    EXPECT_FALSE(popup.SecondTutorialLeftPatent->ActiveSelf());
    const engine::Ref<engine::GameObject> alive = object;
    const glm::vec2 anywhere{10.0f, 10.0f};
    H().TapAt(anywhere);
    // The left half is checked before the tap and the result half after it, so between them both
    // halves of an example are seen to switch.
    EXPECT_FALSE(popup.FirstTutorialResultPatent->ActiveSelf());
    EXPECT_TRUE(popup.SecondTutorialResultParent->ActiveSelf());
    H().TapAt(anywhere);
    H().StepFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(BattleLessonsTest, TheSummonLessonPointsAtTheSummonButtonWhichRemovesIt) {
    EnterStage(2, {{1, kGuard1, -1}});
    IngameTutorial* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    engine::GameObject* finger = lesson->FingerImage->GetGameObject();
    // The finger is re-parented to the button and so no longer goes away as a child of the lesson.
    // That is why the lesson and the finger are each watched by a Ref of their own below.
    EXPECT_EQ(finger->Parent(), Screen().UnitGachaBtn->GetGameObject());
    const engine::Ref<engine::GameObject> alive = lesson->GetGameObject();
    const engine::Ref<engine::GameObject> pointing = finger;
    H().Tap(*Screen().UnitGachaBtn);
    H().StepFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(pointing);
}

TEST_F(BattleLessonsTest, TheHeroLessonHidesItsBoxWhileTheBoardListsArmyUnits) {
    EnterStage(6, {{1, kGuard1, -1}, {2, 200101, -1}});
    IngameTutorial* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    // The box stays hidden until the board is open and the lesson reaches step 1.
    EXPECT_FALSE(lesson->MainTextParent->ActiveSelf());
    H().Tap(*Screen().InvenSwitch);
    H().StepFrames(60);
    ASSERT_EQ(lesson->TutorialStep, 1);
    EXPECT_TRUE(lesson->MainTextParent->ActiveSelf());
    // Switching to the army filter hides both the box and the finger but keeps the lesson alive,
    // so that switching back to the heroes can show them again.
    H().Tap(*Board().NormalFilterBtn);
    H().StepFrames(1);
    EXPECT_FALSE(lesson->MainTextParent->ActiveSelf());
    EXPECT_FALSE(lesson->FingerImage->GetGameObject()->ActiveSelf());
    H().Tap(*Board().HeroFilterBtn);
    H().StepFrames(1);
    EXPECT_TRUE(lesson->MainTextParent->ActiveSelf());
    EXPECT_TRUE(lesson->FingerImage->GetGameObject()->ActiveSelf());
}

}  // namespace
