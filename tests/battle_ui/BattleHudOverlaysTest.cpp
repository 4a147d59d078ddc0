// What the battle screen lays over the field: the cover that fades the scene in, the server's
// urgent notice, the chat screen, the two buff panels of the open board and the general HP
// slider that follows a transform.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSceneFixture.h"
#include "battle_ui/HPSlider.h"
#include "battle_ui/IngameInvenController.h"
#include "common_ui/UrgentNotice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetTreeDump.h"
#include "platform/WebRequest.h"

namespace {

using battletest::BattleSceneTest;
using namespace battletest::samples;
using ZUG::eBattleState;
using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Enters a normal stage and checks each overlay by its effect on the running scene. The tests work
// through the screen controller: they tap its buttons, script a reply or step frames, then read
// active flags, colours and positions. EnterStage has to come first, because the overlays exist
// only with the scene. HPSliderTest builds on the same set-up but adds its own slider to the main
// canvas.
class BattleHudOverlaysTest : public BattleSceneTest {
protected:
    // Stops short of pressing the start button, so the overlays are tested on the board before the
    // battle begins.
    void EnterStage() {
        Deck(eDeckIndex::Normal, {{1, kGuard1, 0}, {2, kHero, 100}});
        Enter(eIngameModeType::Normal, eDeckIndex::Normal);
    }
    // Reads the object's own flag, which is the one the buttons switch; a hidden parent does not
    // change the answer.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    // The panel belonging to a buff button is that button's first child.
    static engine::GameObject* PanelOf(const engine::Ref<engine::Button>& button) {
        return button->GetGameObject()->GetChild(0);
    }
};

TEST_F(BattleHudOverlaysTest, TheCoverFadesTheSceneInOverOneSecondAndGoes) {
    EnterStage();
    StageUIController& hud = Screen();
    // Keeps a tracked reference of its own, so the test can see the cover being destroyed and then
    // check separately that the controller's reference is empty too.
    engine::Ref<engine::GameObject> cover = hud.LoadSceneFadeOut;
    ASSERT_NE(cover.Get(), nullptr);
    EXPECT_EQ(cover->Parent(), hud.mainCanvas.Get());
    const auto* rect = dynamic_cast<engine::RectTransform*>(cover->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(1080.0f, 1920.0f));
    EXPECT_EQ(rect->LocalPosition(), glm::vec3(0.0f));
    EXPECT_NE(engine::WidgetTreeDump::Describe(*cover).find("Sprites/Common/FadeOut"),
              std::string::npos);
    // Opaque white at the start, then the alpha falls linearly with the seconds gone by.
    const engine::Image& image = *cover->GetComponent<engine::Image>();
    float previous = image.color.a;
    EXPECT_GT(previous, 0.9f);
    // Every frame must take away as much alpha as the frame lasted in seconds, within 0.0001. At
    // that rate an alpha of 1 reaches 0 after one second.
    for (int i = 0; i < 20; ++i) {
        H().StepFrames(1);
        const float alpha = image.color.a;
        EXPECT_NEAR(previous - alpha, static_cast<float>(testsupport::EngineHarness::kFrame),
                    1e-4f);
        previous = alpha;
    }
    // The screen under the cover takes taps while it fades.
    H().Tap(*hud.InvenSwitch);
    EXPECT_TRUE(hud.invenOpenCheck);
    // Waits at most 60 more frames for the cover to be destroyed; being fully transparent would
    // not be enough.
    ASSERT_TRUE(H().StepUntil([&] { return cover.Get() == nullptr; }, 60));
    EXPECT_EQ(hud.LoadSceneFadeOut.Get(), nullptr);
}

TEST_F(BattleHudOverlaysTest, TheUrgentNoticeShowsOnlyForAReadableNoticeMarkedShown) {
    struct Case {
        const char* name;
        platform::WebRequestResult result;
        std::string body;
        bool shown;
    };
    const std::string notice = R"({"notice_text_kr":"점검","notice_text_en":"Maintenance",)";
    // The flag must be the number 1. The text "1" counts as unreadable and leaves the notice
    // hidden, as do a page that is not JSON and a failed connection.
    const std::vector<Case> cases = {
        {"shown", platform::WebRequestResult::Success, notice + R"("isShow":1})", true},
        {"not shown", platform::WebRequestResult::Success, notice + R"("isShow":0})", false},
        {"not a notice", platform::WebRequestResult::Success, "<html>busy</html>", false},
        {"mistyped", platform::WebRequestResult::Success, notice + R"("isShow":"1"})", false},
        {"unreachable", platform::WebRequestResult::ConnectionError, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prepare();
        EnterStage();
        UrgentNotice& banner = *Screen().ServerNotice;
        // The banner must start hidden, or the cases that expect no notice would prove nothing
        // about the reply.
        ASSERT_FALSE(banner.GetGameObject()->ActiveSelf());
        transport_->Script({.urlContains = "noti",
                            .status = c.result == platform::WebRequestResult::Success ? 200 : 0,
                            .body = c.body,
                            .result = c.result});
        H().StepFrames(2);
        EXPECT_EQ(banner.GetGameObject()->ActiveSelf(), c.shown);
        if (c.shown) {
            // The reply carries two wordings, and the banner has to pick the English one.
            EXPECT_EQ(banner._text->text, "Maintenance");
        }
    }
}

TEST_F(BattleHudOverlaysTest, ChatCoversTheFieldOverlaysUntilItsExit) {
    EnterStage();
    StageUIController& hud = Screen();
    ASSERT_FALSE(Shown(hud.IngameChat));
    H().Tap(*hud.ChatBtn);
    EXPECT_TRUE(Shown(hud.IngameChat));
    EXPECT_FALSE(Shown(hud.FieldUnitUICanvas));
    // The chat lies over the field: the board under it cannot be reached meanwhile.
    H().TapAt(H().ScreenPointOf(*hud.InvenSwitch->GetGameObject()));
    EXPECT_FALSE(hud.invenOpenCheck);
    H().Tap(*hud.IngameChat->FindChild("ExitBtn"));
    EXPECT_FALSE(Shown(hud.IngameChat));
    EXPECT_TRUE(Shown(hud.FieldUnitUICanvas));
    H().Tap(*hud.InvenSwitch);
    EXPECT_TRUE(hud.invenOpenCheck);
}

TEST_F(BattleHudOverlaysTest, TheBuffButtonsShowOnePanelAtATime) {
    EnterStage();
    StageUIController& hud = Screen();
    ASSERT_FALSE(Shown(hud.BuffStateUIParent));
    H().Tap(*hud.InvenSwitch);
    ASSERT_TRUE(Shown(hud.BuffStateUIParent));
    engine::GameObject* buff = PanelOf(hud.BuffStateBtn);
    engine::GameObject* debuff = PanelOf(hud.DeBuffStateBtn);
    struct Step {
        engine::Button* tap;
        bool buffShown;
        bool debuffShown;
    };
    // A shown panel hides at any press, its own button's included, so a tap on the button of
    // the panel that is up hides it at the press and shows it again, filled anew, at the click.
    const std::vector<Step> steps = {
        {hud.BuffStateBtn.Get(), true, false},   {hud.DeBuffStateBtn.Get(), false, true},
        {hud.DeBuffStateBtn.Get(), false, true}, {hud.BuffStateBtn.Get(), true, false},
        {hud.BuffStateBtn.Get(), true, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Press and release both happen in this call, so the checks see the state after the click.
        // In the third step the debuff panel is hidden and shown again within the one tap and ends
        // up visible.
        H().Tap(*steps[i].tap);
        EXPECT_EQ(buff->ActiveSelf(), steps[i].buffShown);
        EXPECT_EQ(debuff->ActiveSelf(), steps[i].debuffShown);
    }
}

class HPSliderTest : public BattleHudOverlaysTest {
protected:
    /// A slider with its text on the scene's canvas, following `target`.
    HPSlider& Make(engine::Transform* target) {
        // The object is put together by hand: the text is a child, the slider and the HPSlider
        // share the parent, and the three references are then set. A null target is allowed, as
        // the text test uses one and still steps a frame.
        engine::GameObject* object = engine::WidgetBuilder::CreateRect(
            Screen().mainCanvas.Get(), "HPSlider", engine::RectLayout::At({0, 0}, {80, 14}));
        engine::GameObject* text = engine::WidgetBuilder::CreateText(
            object, "HPText", engine::RectLayout::At({0, 0}, {80, 14}), "");
        auto* slider = object->AddComponent<engine::Slider>();
        auto* hp = object->AddComponent<HPSlider>();
        hp->HPText = text->GetComponent<engine::Text>();
        hp->slider = slider;
        hp->targetTransform = target;
        return *hp;
    }
};

TEST_F(HPSliderTest, ItStandsOnItsTargetsScreenPointAndMirrorsAPointBehindTheCamera) {
    EnterStage();
    Unit& unit = *Battle().FriendList[0];
    HPSlider& slider = Make(unit.GetTransform());
    H().StepFrames(1);
    // The expected point comes from projecting the unit's position separately, and a difference of
    // up to one pixel is accepted on each axis.
    const glm::vec2 expected = ScreenOf(unit.Position());
    glm::vec2 shown = H().ScreenPointOf(*slider.GetGameObject());
    EXPECT_NEAR(shown.x, expected.x, 1.0f);
    EXPECT_NEAR(shown.y, expected.y, 1.0f);

    // Above the camera, which looks down on the field: behind it.
    engine::GameObject* behind = engine::GameObject::Create("Behind");
    const glm::vec3 camera = engine::Camera::Main()->GetTransform()->Position();
    // The offset is mostly upwards, with some sideways shift so that the projected point does not
    // fall on the camera's own axis.
    behind->GetTransform()->SetPosition(camera + glm::vec3(40.0f, 60.0f, 30.0f));
    slider.targetTransform = behind->GetTransform();
    H().StepFrames(1);
    const glm::vec3 projected =
        engine::Camera::Main()->WorldToScreenPoint(behind->GetTransform()->Position());
    // A negative depth confirms that the point really is behind the camera; without it the
    // mirrored expectation below would not apply.
    ASSERT_LT(projected.z, 0.0f);
    shown = H().ScreenPointOf(*slider.GetGameObject());
    // Behind the camera both coordinates change sign, so a projection of (300, -200) would put the
    // slider at (-300, 200).
    EXPECT_NEAR(shown.x, -projected.x, 1.0f);
    EXPECT_NEAR(shown.y, -projected.y, 1.0f);
}

TEST_F(HPSliderTest, ItsTextAndSliderShowTheHpItIsGiven) {
    EnterStage();
    HPSlider& slider = Make(nullptr);
    H().StepFrames(1);
    // One call sets the whole range: minimum 0, and both maximum and current value 1200. The text
    // shows the plain number, without a separator.
    slider.InitSlider(1200);
    EXPECT_EQ(slider.HPText->text, "1200");
    EXPECT_EQ(slider.slider->MinValue(), 0.0f);
    EXPECT_EQ(slider.slider->MaxValue(), 1200.0f);
    EXPECT_EQ(slider.slider->Value(), 1200.0f);
    // Changes the value and the text together and leaves the maximum at 1200, so 450 fits the
    // range and is not clamped.
    slider.SetHP(450);
    EXPECT_EQ(slider.HPText->text, "450");
    EXPECT_EQ(slider.slider->Value(), 450.0f);
    // A lower maximum holds the value inside it; the text keeps what it was given.
    slider.SetMaxHP(300);
    EXPECT_EQ(slider.slider->Value(), 300.0f);
    EXPECT_EQ(slider.HPText->text, "450");
}

}  // namespace
