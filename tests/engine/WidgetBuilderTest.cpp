/*
 * Builds one screen with WidgetBuilder and checks the objects it returns, then taps its button
 * through simulated input. The widgets share one canvas and one popup, so a wrong popup rectangle
 * also moves what is placed inside it. The popup starts hidden and is shown halfway through, which
 * lets one click counter prove both that a hidden button ignores taps and that a visible one
 * answers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestComponents.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::WidgetBuilder;
using enginetest::RT;

TEST(WidgetBuilder, PlacesEachWidgetAndItsButtonClicksThroughATap) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas("Screen");
    ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(canvas->Parent(), nullptr);

    // Hidden from the start: nothing under it takes a tap until it is shown.
    GameObject* popup = WidgetBuilder::CreateRect(canvas, "Popup",
                                                  RectLayout::Stretch({.25f, 0}, {.75f, 1}), false);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(RT(popup)->GetRect().Size(), glm::vec2(540, 1920));

    auto sprite = std::make_shared<engine::Sprite>(64, 64);
    // The layout asks for 64x32 although the sprite is 64x64, so the SizeDelta check shows that
    // the layout decides the size.
    GameObject* icon = WidgetBuilder::CreateImage(
        popup, "Icon", RectLayout::At({10, -10}, {64, 32}, {0, 1}, {0, 1}), sprite);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, sprite);
    EXPECT_EQ(RT(icon)->AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(RT(icon)->AnchorMax(), glm::vec2(0, 1));
    EXPECT_EQ(RT(icon)->Pivot(), glm::vec2(0, 1));
    EXPECT_EQ(RT(icon)->SizeDelta(), glm::vec2(64, 32));
    EXPECT_EQ(RT(icon)->AnchoredPosition(), glm::vec2(10, -10));
    // The popup's left edge is at 270 and its top at 1920.
    EXPECT_EQ(glm::vec2(RT(icon)->Position()), glm::vec2(280, 1910));

    GameObject* title =
        WidgetBuilder::CreateText(popup, "Title", RectLayout::At({0, 0}, {400, 60}), "Hello", 32);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Hello");
    EXPECT_EQ(title->GetComponent<engine::Text>()->fontSize, 32);

    GameObject* ok =
        WidgetBuilder::CreateButton(popup, "Ok", RectLayout::At({0, -300}, {300, 100}), "OK");
    auto* button = ok->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic.Get(), ok->GetComponent<engine::Image>());
    GameObject* label = ok->FindChild("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "OK");
    EXPECT_EQ(label->GetComponent<engine::Text>()->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(RT(label)->GetRect(), RT(ok)->GetRect());
    // Without a label argument the button gets no child object at all, not an empty text.
    EXPECT_EQ(
        WidgetBuilder::CreateButton(popup, "Bare", RectLayout::At({0, 0}, {1, 1}))->ChildCount(),
        0);

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The popup's centre is (540, 960), so a button 300 below it is centred at (540, 660).
    const glm::vec2 okOnScreen(540, 960 - 300);
    h.StepFrames(1);
    h.GetInput().Press(okOnScreen).Release();
    h.StepFrames(2);
    EXPECT_EQ(clicks, 0) << "hidden";
    popup->SetActive(true);
    h.StepFrames(1);
    // The button reaches 150 by 50 from its centre, so (680, 700) is still inside. The label fills
    // the same rectangle, so this tap shows that the label does not keep the click from its
    // button.
    h.GetInput().Press(okOnScreen + glm::vec2(140, 40)).Release();  // on the label, near a corner
    h.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}
