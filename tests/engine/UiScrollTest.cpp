/*
 * Drives a vertical scroll view by direct calls and a simulated pointer, and checks where its
 * content rests and how often it reports a change. A shared builder makes the view and records the
 * frame number and vertical position of each change event. The tests step one frame before any
 * input, and where they count events they clear the records after it. They then queue pointer
 * actions and step at least one frame for each. Content shorter than the view gets its own test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::ScrollRect;
using engine::WidgetBuilder;
using enginetest::RT;

namespace {

struct ScrollView {
    ScrollRect* scroll;
    GameObject* content;
    std::vector<std::int64_t> eventFrames;
    std::vector<float> values;
};

// A 400 x 400 vertical scroll view at the screen centre with content of the given height,
// its top edge at the viewport's top.
void Build(ScrollView& v, float contentHeight) {
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* view =
        WidgetBuilder::CreateImage(canvas, "View", RectLayout::At({0, 0}, {400, 400}));
    view->AddComponent<engine::Mask>();
    // Anchor and pivot both sit at the top centre, so y is 0 with the top edges level and grows as
    // the content moves up.
    v.content = WidgetBuilder::CreateRect(
        view, "Content", RectLayout::At({0, 0}, {400, contentHeight}, {.5f, 1}, {.5f, 1}));
    v.content->AddComponent<engine::Image>();
    v.scroll = view->AddComponent<ScrollRect>();
    v.scroll->content = RT(v.content);
    v.scroll->horizontal = false;
    // The listener holds a reference to v, so the caller's struct must stay in place while events
    // can arrive.
    v.scroll->onValueChanged.AddListener([&v](glm::vec2 p) {
        v.eventFrames.push_back(engine::Time::FrameCount());
        v.values.push_back(p.y);
    });
}

// Visible overshoot for a drag of `over` px past an end. It grows ever more slowly and stays below
// `view`: 100 px in a 400 px view gives (1 - 1/1.1375) * 400, about 48.35.
float Rubber(float over, float view) {
    return (1.0f - 1.0f / (over * 0.55f / view + 1.0f)) * view;
}

// Comparing neighbours is enough because the frames are recorded in rising order. Empty and
// one-element lists count as distinct.
bool Distinct(const std::vector<std::int64_t>& frames) {
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i] == frames[i - 1])
            return false;
    return true;
}

}  // namespace

TEST(ScrollView, NormalisedPositionMovesTheContent) {
    testsupport::EngineHarness h;
    ScrollView v;
    Build(v, 1000);
    h.StepFrames(1);
    v.values.clear();
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1.0f, 1e-5);
    v.scroll->SetVerticalNormalizedPosition(0.0f);
    // The content can travel 1000 - 400 = 600 px. Position 0 is the bottom end, y 600, and 0.25
    // gives 0.75 * 600 = 450.
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, 600.0f, 1e-3);
    v.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, 450.0f, 1e-3);
    h.StepFrames(3);
    ASSERT_EQ(v.values.size(), 1u) << "two moves in one frame: one event";
    EXPECT_NEAR(v.values[0], 0.25f, 1e-5);
}

TEST(ScrollView, ElasticOverscrollSpringsBackWithOneEventPerMovingFrame) {
    testsupport::EngineHarness h;
    ScrollView v;
    Build(v, 1000);
    h.StepFrames(1);
    v.values.clear();
    v.eventFrames.clear();

    // Pull the content down past its top end, 20 px a frame.
    h.GetInput().Press({540, 960});
    for (int i = 1; i <= 5; ++i)
        h.GetInput().MoveTo({540, 960.0f - 20.0f * i});
    // The press, five moves and two holds fill the eight frames stepped next.
    h.GetInput().Hold().Hold();
    h.StepFrames(8);
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, -Rubber(100, 400), 1e-3);
    EXPECT_GT(v.scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(v.values.size(), 5u) << "one per moving frame, none while held still";
    EXPECT_TRUE(Distinct(v.eventFrames));

    h.GetInput().Release();
    h.StepFrames(10);
    const float afterRelease = RT(v.content)->AnchoredPosition().y;
    // The bounds are the stretched place, about -48.35, and the resting place, 0, so ten frames
    // must show part of the way back.
    EXPECT_GT(afterRelease, -Rubber(100, 400));  // springing back
    EXPECT_LT(afterRelease, 0.0f);
    h.StepFrames(120);
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, 0.0f, 1e-3);
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_TRUE(Distinct(v.eventFrames));
    const std::size_t settled = v.values.size();
    h.StepFrames(5);
    EXPECT_EQ(v.values.size(), settled) << "no events once at rest";

    // Past the bottom end the position goes below 0, then returns to 0.
    v.scroll->SetVerticalNormalizedPosition(0.0f);
    h.StepFrames(1);
    h.GetInput().Press({540, 960}).MoveTo({540, 1010}).MoveTo({540, 1060}).Hold();
    h.StepFrames(4);
    EXPECT_LT(v.scroll->VerticalNormalizedPosition(), 0.0f);
    h.GetInput().Release();
    h.StepFrames(120);
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 0.0f, 1e-4);
}

TEST(ScrollView, ShortContentRestsAtTheTop) {
    testsupport::EngineHarness h;
    ScrollView v;
    Build(v, 300);
    RT(v.content)->SetAnchoredPosition({0, 40});  // start off its resting place
    h.StepFrames(1);
    // With 300 px of content in a 400 px view there is nothing to scroll, and the position is
    // expected to read 1, the top.
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    h.StepFrames(60);
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, 0.0f, 1e-3);

    h.GetInput().Press({540, 960}).MoveTo({540, 1060}).Hold();
    h.StepFrames(3);
    EXPECT_GT(RT(v.content)->AnchoredPosition().y, 0.0f);  // follows, rubber-banded
    EXPECT_LT(RT(v.content)->AnchoredPosition().y, 100.0f);
    h.GetInput().Release();
    h.StepFrames(120);
    EXPECT_NEAR(RT(v.content)->AnchoredPosition().y, 0.0f, 1e-3);
    EXPECT_NEAR(v.scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
}
