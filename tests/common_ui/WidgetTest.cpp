/*
 * Checks the small shared widgets one at a time: reward slots, tabs, fades, the bounce, camera
 * letterboxing, labels that follow a unit, drag rotation, a switch and the frame-rate overlay.
 * Most objects are built by hand, given their parts through public fields, and then either called
 * directly or advanced by frames of a chosen length. Frame lengths such as 0.25 s are exact in
 * binary, so timed values can be traced frame by frame. Where a widget removes itself, an engine
 * Ref to its object tells whether it is still alive.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "PopupFixture.h"
#include "common_ui/BounceAnim.h"
#include "common_ui/CameraResolution.h"
#include "common_ui/CheckFPS.h"
#include "common_ui/CommonUISwitch.h"
#include "common_ui/FadeIn.h"
#include "common_ui/FadeOut.h"
#include "common_ui/GeneralRewardItem.h"
#include "common_ui/GeneralTabUI.h"
#include "common_ui/StageRewardUIUnit.h"
#include "common_ui/ViewCharacterRotate.h"
#include "common_ui/WorldUI.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/LocalManager.h"
#include "tables/StageRewardDatas.h"

namespace {

using popuptest::Widget;

using engine::GameObject;
using popuptest::GameContentTest;

using WidgetTest = GameContentTest;

// The longer side becomes 65 and the other keeps the aspect ratio: 130 by 26 is halved to 65 by
// 13, and 200 by 100 gives 65 by 32.5. Small icons grow too, as 40 by 40 becomes 65 by 65.
TEST_F(WidgetTest, RewardSlotIconFitsIntoSixtyFive) {
    struct Case {
        int w, h;
        float expectW, expectH;
    } cases[] = {
        {130, 26, 65, 13},
        {40, 40, 65, 65},
        {26, 130, 13, 65},
        {200, 100, 65, 32.5f},
    };
    GameObject* go = H().Instantiate("prefab/GeneralRewardItem");
    ASSERT_NE(go, nullptr);
    auto* slot = go->GetComponent<GeneralRewardItem>();
    ASSERT_NE(slot->_icon.Get(), nullptr);
    for (const Case& c : cases) {
        slot->_icon->sprite = std::make_shared<engine::Sprite>(c.w, c.h);
        slot->ImageSizeSet(slot->_icon);
        const engine::Rect rect = slot->_icon->GetRectTransform()->GetRect();
        EXPECT_FLOAT_EQ(rect.width, c.expectW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(rect.height, c.expectH) << c.w << "x" << c.h;
    }
    // Without a sprite there is no ratio to work from, so the size of the last case, 65 wide, is
    // kept.
    slot->_icon->sprite.reset();
    slot->ImageSizeSet(slot->_icon);  // nothing to fit
    EXPECT_FLOAT_EQ(slot->_icon->GetRectTransform()->GetRect().width, 65);
}

TEST_F(WidgetTest, RewardSlotFillsCountAndBubble) {
    GameObject* go = H().Instantiate("prefab/GeneralRewardItem");
    auto* slot = go->GetComponent<GeneralRewardItem>();
    ASSERT_NE(slot->_bubbleText.Get(), nullptr);
    ItemData item;
    // The item index leads to the icon, while the string index is the key of the bubble's text.
    item.itemIndex = 202005;
    item.stringIndex = "20001";
    slot->SetItem(item, "x3");
    EXPECT_EQ(slot->_count->text, "x3");
    ASSERT_NE(slot->_icon->sprite, nullptr);  // 128 by 128: fitted to 65
    EXPECT_FLOAT_EQ(slot->_icon->GetRectTransform()->GetRect().height, 65);
    EXPECT_EQ(slot->_bubbleText->text, LocalManager::GetStr("20001"));
    EXPECT_EQ(slot->_itemData.itemIndex, 202005);

    // A slot without a bubble has none to fill.
    GameObject* plain = Widget("Plain");
    // The children must exist before the slot wakes up and looks for its parts, so the object
    // stays inactive until it is complete.
    plain->SetActive(false);
    Widget("Image", plain)->AddComponent<engine::Image>();
    Widget("Count", plain)->AddComponent<engine::Text>();
    auto* bare = plain->AddComponent<GeneralRewardItem>();
    plain->SetActive(true);
    EXPECT_EQ(bare->_bubbleText.Get(), nullptr);
    // Filling a slot whose bubble text is null must still set the count.
    bare->SetItem(item, "x1");
    EXPECT_EQ(bare->_count->text, "x1");
}

// Groups are counted from the right and the leading X is always there: 999 has no comma, 1000 is
// the first amount with one, and zero is written as X0.
TEST_F(WidgetTest, StageRewardAmountHasThousandsGroups) {
    struct Case {
        int amount;
        const char* text;
    } cases[] = {{1234567, "X1,234,567"}, {0, "X0"}, {999, "X999"}, {1000, "X1,000"}};
    GameObject* go = Widget("Reward");
    auto* unit = go->AddComponent<StageRewardUIUnit>();
    unit->itemImage = Widget("Icon", go)->AddComponent<engine::Image>();
    unit->itemAmount = Widget("Amount", go)->AddComponent<engine::Text>();
    for (const Case& c : cases) {
        unit->InitUI(RewardItem(202005, c.amount), 1.5f);
        EXPECT_EQ(unit->itemAmount->text, c.text);
    }
    // The second argument of InitUI scales x and y; z stays at 1.
    EXPECT_EQ(go->GetTransform()->LocalScale(), glm::vec3(1.5f, 1.5f, 1.0f));
    ASSERT_NE(unit->itemImage->sprite, nullptr);
    EXPECT_EQ(unit->itemImage->sprite->Path(), "Sprites/Lobby/IdleBox_Money");
    // The unit still holds the money icon from the cases above, so a null sprite here means the
    // old icon was cleared.
    unit->InitUI(RewardItem(1, 5), 1.0f);  // a code without item row has no icon
    EXPECT_EQ(unit->itemImage->sprite, nullptr);
}

// The tab swaps image and text colour together, and each text in the list is recoloured, not just
// the first.
TEST_F(WidgetTest, TabLooks) {
    GameObject* go = Widget("Tab");
    auto* tab = go->AddComponent<GeneralTabUI>();
    tab->_Image = Widget("Bg", go)->AddComponent<engine::Image>();
    tab->_texts = {Widget("A", go)->AddComponent<engine::Text>(),
                   Widget("B", go)->AddComponent<engine::Text>()};
    // Only the selected look gets a sprite. The other one stays unset, and that is what makes
    // TabDisable switch the image off.
    tab->_enableSpr = std::make_shared<engine::Sprite>(10, 10);
    tab->_enableTextColor = engine::Color::Yellow();
    tab->_disableTextColor = engine::Color::Gray();

    tab->TabEnable();
    EXPECT_TRUE(tab->_Image->Enabled());
    EXPECT_EQ(tab->_Image->sprite, tab->_enableSpr);
    for (const auto& t : tab->_texts)
        EXPECT_EQ(t->color, engine::Color::Yellow());
    tab->TabDisable();  // no sprite for the unselected look: the image goes
    EXPECT_FALSE(tab->_Image->Enabled());
    for (const auto& t : tab->_texts)
        EXPECT_EQ(t->color, engine::Color::Gray());
}

// Steps both fades through one full life of a toast, in which the end of one starts the other and
// the last one destroys the object.
TEST_F(WidgetTest, FadeInHoldsThenHandsOverToFadeOut) {
    GameObject* go = Widget("Toast");
    auto* image = go->AddComponent<engine::Image>();
    auto* text = Widget("Text", go)->AddComponent<engine::Text>();
    auto* fadeIn = go->AddComponent<FadeIn>();
    auto* fadeOut = go->AddComponent<FadeOut>();
    fadeIn->ResetAnim(text, true);
    // Resetting makes the image fully transparent at once, before any frame has run.
    EXPECT_EQ(image->color, engine::Color(1, 1, 1, 0));
    // The Ref turns false once the object is destroyed, where a plain pointer could not be tested
    // any more.
    engine::Ref<GameObject> alive = go;
    // Frames of 0.25 s: fade in over 1 s, hold 1 s, then fade out over 1 s and go.
    struct Step {
        float alpha;  // of image and text after the frame
        bool fadingIn, fadingOut;
    } steps[] = {
        {0.25f, true, false},
        {0.5f, true, false},
        {0.75f, true, false},
        {0.75f, true, false},  // at 1 s the fade-in ends; the colour stays
        {0.75f, true, false},
        {0.75f, true, false},
        {0.75f, true, false},
        {0.75f, true, false},  // at 2 s: not yet past the hold
        // Past it the fade-out starts from opaque and, updating after the fade-in, takes its
        // first step in the same frame.
        {0.75f, false, true},
        {0.5f, false, true},
        {0.25f, false, true},
    };
    int frame = 0;
    for (const Step& s : steps) {
        H().StepFrames(1, 0.25);
        ++frame;
        // Fatal on purpose: the image and text read next belong to this object.
        ASSERT_TRUE(alive) << "frame " << frame;
        EXPECT_FLOAT_EQ(image->color.a, s.alpha) << "frame " << frame;
        // The text's alpha is compared during the fade-in phase only, hold included.
        if (s.fadingIn) {
            EXPECT_FLOAT_EQ(text->color.a, s.alpha) << "frame " << frame;
        }
        EXPECT_EQ(fadeIn->FadeInProgress, s.fadingIn) << "frame " << frame;
        EXPECT_EQ(fadeOut->FadeOutProgress, s.fadingOut) << "frame " << frame;
    }
    // The twelfth frame brings the fade-out to its full second, and the whole object goes with it,
    // not just its picture.
    H().StepFrames(1, 0.25);  // 1 s of fading out
    EXPECT_FALSE(alive);
}

TEST_F(WidgetTest, FadeOutResetWhileRunningStartsOverFromOpaque) {
    GameObject* go = Widget("Toast");
    auto* image = go->AddComponent<engine::Image>();
    auto* fade = go->AddComponent<FadeOut>();
    // With a null target the component takes the graphic on its own object.
    fade->ResetAnim(nullptr);
    EXPECT_EQ(fade->TargetGraphic.Get(), image);
    // Three quarters of a second leave a quarter of the opacity.
    H().StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FALSE(fade->EndFadeOut());
    // The restart must not go on from 0.25: colour and timer both begin again, so the next frame
    // gives 0.75.
    fade->ResetAnim(nullptr);
    EXPECT_EQ(image->color, engine::Color::White());
    H().StepFrames(1, 0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    // Stopped, it keeps its colour and its object.
    fade->StopFadeOut();
    engine::Ref<GameObject> alive = go;
    // Two seconds are twice the length of a fade, so a fade that was still running would have
    // destroyed the object by now.
    H().StepFrames(8, 0.25);
    EXPECT_TRUE(alive);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
}

// The scale climbs by 5 per second to 3.5 at half a second and comes down at the same rate: 1 +
// 0.25 * 5 = 2.25 after the first quarter.
TEST_F(WidgetTest, BounceRisesAndFallsBackToOne) {
    GameObject* go = Widget("Bounce");
    auto* image = Widget("Image", go)->AddComponent<engine::Image>();
    auto* text = Widget("Text", go)->AddComponent<engine::Text>();
    auto* bounce = go->AddComponent<BounceAnim>();
    bounce->ResetAim(image, text);
    // The scale of each 0.25 s frame follows the time before it.
    const float expected[] = {1.0f, 2.25f, 3.5f, 2.25f, 1.0f, 1.0f};
    for (float scale : expected) {
        EXPECT_TRUE(bounce->GetProgress());
        H().StepFrames(1, 0.25);
        EXPECT_FLOAT_EQ(image->GetTransform()->LocalScale().x, scale);
        EXPECT_EQ(text->GetTransform()->LocalScale(), glm::vec3(scale));
    }
    EXPECT_FALSE(bounce->GetProgress());
    // Without targets it still runs its course.
    bounce->ResetAim(nullptr, nullptr);
    H().StepFrames(6, 0.25);
    EXPECT_FALSE(bounce->GetProgress());
}

// The view is cut to 9:16 and centred. At 1080 by 2340 the aspect is 0.4615, and 0.4615 / 0.5625 =
// 0.8205 of the height is used with half of the rest below. At 1440 by 1920 the width is cut
// instead: 0.5625 / 0.75 = 0.75, with 0.125 on each side.
TEST_F(WidgetTest, CameraLetterboxesToNineBySixteen) {
    struct Case {
        int w, h;
        engine::Rect rect;
    } cases[] = {
        {1080, 2340, {0, 0.0897436f, 1, 0.8205128f}},
        {1080, 1920, {0, 0, 1, 1}},
        {1440, 1920, {0.125f, 0, 0.75f, 1}},
        {1920, 1080, {0.341797f, 0, 0.316406f, 1}},
    };
    for (const Case& c : cases) {
        // The screen size has to be set before the component is added, since no frame runs between
        // adding it and reading the camera's rect.
        H().GetEngine().GetApplication().screenWidth = c.w;
        H().GetEngine().GetApplication().screenHeight = c.h;
        GameObject* go = GameObject::Create("Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        go->AddComponent<CameraResolution>();
        const glm::vec4 got = camera->rect.ToVector(), want = c.rect.ToVector();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-4f) << c.w << "x" << c.h << " [" << i << "]";
    }
}

// Sets up what a following label needs: a camera tagged as the main one, a canvas to live in, a
// target in the world, and the label itself, which starts as a root.
class WorldUITest : public GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<engine::Camera>();
        canvasObject_ = Widget("Canvas");
        canvas_ = canvasObject_->AddComponent<engine::Canvas>();
        target_ = GameObject::Create("Unit");
        label_ = Widget("HpBar");
        ui_ = label_->AddComponent<WorldUI>();
    }
    engine::Camera* camera_ = nullptr;
    GameObject* canvasObject_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    GameObject* target_ = nullptr;
    GameObject* label_ = nullptr;
    WorldUI* ui_ = nullptr;
};

TEST_F(WorldUITest, FollowsItsTargetOnScreen) {
    // A scale other than 1 makes it visible that InitUI resets it after moving the label under the
    // canvas.
    label_->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    ui_->InitUI(canvas_, target_->GetTransform());
    EXPECT_EQ(label_->Parent(), canvasObject_);
    EXPECT_EQ(label_->GetTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(ui_->rectParent.Get(), canvasObject_->GetComponent<engine::RectTransform>());

    // The points differ in depth as well as position, so a label that ignored perspective would
    // land in the wrong place.
    const glm::vec3 positions[] = {{0, 0, 10}, {3, -2, 10}, {-1, 4, 20}};
    for (const glm::vec3& p : positions) {
        target_->GetTransform()->SetPosition(p);
        H().StepFrames(1);
        // The expected place comes from the camera's own projection. Half of the 1080 by 1920
        // screen is then taken off, because local positions count from the canvas centre.
        const glm::vec3 screen = camera_->WorldToScreenPoint(p);
        // The overlay canvas covers the screen with its pivot at the centre.
        const glm::vec3 local = label_->GetTransform()->LocalPosition();
        EXPECT_NEAR(local.x, screen.x - 540.0f, 1e-2f);
        EXPECT_NEAR(local.y, screen.y - 960.0f, 1e-2f);
        EXPECT_EQ(local.z, 0.0f);
    }
}

// A label has no use without its unit, so both a target that disappears and one that was never
// given must end in the label's own removal.
TEST_F(WorldUITest, RemovesItselfWithoutATarget) {
    struct Case {
        const char* name;
        bool giveTarget;
    } cases[] = {{"target destroyed", true}, {"never had one", false}};
    for (const Case& c : cases) {
        GameObject* target = GameObject::Create("Target");
        GameObject* label = Widget("Label");
        auto* ui = label->AddComponent<WorldUI>();
        ui->InitUI(canvas_, c.giveTarget ? target->GetTransform() : nullptr);
        engine::Ref<GameObject> alive = label;
        if (c.giveTarget) {
            // While the target lives, the label must survive its updates.
            H().StepFrames(2);
            ASSERT_TRUE(alive) << c.name;
            engine::Object::Destroy(target);
        }
        H().StepFrames(1);  // the target goes at the end of this frame
        // The destroyed target is still there during the previous frame's updates, so the label
        // can notice the loss only in this one.
        if (c.giveTarget)
            H().StepFrames(1);
        EXPECT_FALSE(alive) << c.name;
    }
}

// Horizontal movement turns the model by 0.75 degrees per pixel, to the left counting as positive;
// the vertical part has no effect.
TEST_F(WidgetTest, DragTurnsTheModelAboutY) {
    GameObject* canvas = Widget("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* area = Widget("DragArea", canvas);
    // The area is large enough to hold the press at the screen centre and both drag positions
    // after it.
    static_cast<engine::RectTransform*>(area->GetTransform())->SetSizeDelta({800, 800});
    area->AddComponent<engine::Image>();
    auto* rotate = area->AddComponent<ViewCharacterRotate>();
    GameObject* model = GameObject::Create("Model");
    // The non-zero start angles show that the turn is added to the model's own y angle and that x
    // is left alone.
    model->GetTransform()->SetLocalEulerAngles({10, 30, 0});
    rotate->SetChar(model->GetTransform());
    H().StepFrames(1);

    auto yAngle = [&] { return model->GetTransform()->LocalEulerAngles().y; };
    H().GetInput().Press({540, 960});
    H().StepFrames(1);
    EXPECT_TRUE(rotate->_clicked);
    // The press alone marks the start and must not make the model jump.
    EXPECT_NEAR(yAngle(), 30.0f, 1e-3f);
    H().GetInput().MoveTo({440, 960});  // 100 pixels left
    H().StepFrames(1);
    // 30 + 100 * 0.75 = 105.
    EXPECT_NEAR(yAngle(), 105.0f, 1e-3f);
    H().GetInput().MoveTo({600, 900});  // 60 pixels right of the press
    H().StepFrames(1);
    // 30 - 60 * 0.75 = -15, which reads back as 345. The pointer also moved 60 pixels vertically,
    // and the x angle below stays at 10.
    EXPECT_NEAR(yAngle(), 345.0f, 1e-3f);
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().x, 10.0f, 1e-3f);
    H().GetInput().Release();
    H().StepFrames(1);
    EXPECT_FALSE(rotate->_clicked);
    // After the release the pointer may go anywhere without turning the model.
    H().GetInput().MoveTo({100, 960});
    H().StepFrames(1);
    EXPECT_NEAR(yAngle(), 345.0f, 1e-3f);
}

// Each press flips the value, changes which of the two objects is active and passes the new value
// on.
TEST_F(WidgetTest, SwitchShowsItsValueAndReportsFlips) {
    GameObject* go = Widget("Switch");
    auto* sw = go->AddComponent<CommonUISwitch>();
    sw->OnButton = Widget("On", go);
    sw->OffButton = Widget("Off", go);
    sw->title = Widget("Title", go)->AddComponent<engine::Text>();
    std::vector<bool> reported;
    sw->InitUI(true, "Music", [&reported](bool v) { reported.push_back(v); });
    EXPECT_EQ(sw->title->text, "Music");
    EXPECT_TRUE(sw->OnButton->ActiveSelf());
    EXPECT_FALSE(sw->OffButton->ActiveSelf());
    sw->ButtonPressed();
    sw->ButtonPressed();
    sw->ButtonPressed();
    // Exactly three entries for three presses: the initial value set by InitUI is shown but not
    // reported.
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(sw->OnButton->ActiveSelf());
    EXPECT_TRUE(sw->OffButton->ActiveSelf());
}

// The shown time moves a tenth of the way towards the latest frame time, so single slow frames
// hardly disturb the reading.
TEST_F(WidgetTest, FrameRateOverlaySmoothsTheRealFrameTime) {
    GameObject* go = GameObject::Create("Fps");
    auto* fps = go->AddComponent<CheckFPS>();
    // The average starts at 0, so one frame of 0.02 s gives 0.002.
    H().StepFrames(1, 0.02);
    EXPECT_NEAR(fps->deltaTime, 0.002f, 1e-6f);  // a tenth of the way per frame
    EXPECT_EQ(fps->drawnText, "");               // disabled: draws nothing
    fps->enable = true;
    // After 300 frames the remaining error is 0.9 to the power of 300, which is negligible. The
    // average was already kept while the overlay was disabled.
    H().StepFrames(300, 0.02);
    EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-5f);
    EXPECT_EQ(fps->drawnText, "20.0 ms (50 fps)");
    // The font size follows the screen height by integer division: 1920 / 50 = 38.
    EXPECT_EQ(fps->drawnFontSize, 1920 / 50);
    // The time scale does not matter.
    engine::Time::SetTimeScale(0.0f);
    H().StepFrames(300, 0.04);
    EXPECT_EQ(fps->drawnText, "40.0 ms (25 fps)");
    // The scale is a global setting, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
