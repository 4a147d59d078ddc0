#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LayoutRebuilder.h"
#include "engine/LayoutUtility.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "engine/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::TextAnchor;
using engine::WidgetBuilder;
using enginetest::RT;

namespace {

// The child's rectangle in the parent's space measured from the parent's top-left corner, y
// downward: {left, top, width, height}.
std::vector<float> Box(GameObject* child) {
    auto* rt = RT(child);
    const engine::Rect pr = rt->ParentRect();
    const engine::Rect r = rt->GetRect();
    const glm::vec2 p(rt->LocalPosition());
    return {p.x + r.x - pr.x, (pr.y + pr.height) - (p.y + r.y + r.height), r.width, r.height};
}

}  // namespace

TEST(LayoutGroups, PlaceChildrenWithSpacingPaddingAndAlignment) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor align;
        bool control, expand;
        std::vector<std::vector<float>> boxes;
    } cases[] = {
        {"vertical, upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 20, 100, 50}, {10, 75, 60, 30}}},
        {"vertical, middle centre",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         // inner 380 x 270, block height 85 -> top at 20 + (270 - 85) / 2
         {{150, 112.5f, 100, 50}, {170, 167.5f, 60, 30}}},
        {"vertical, controlled and expanded",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         // preferred heights 50 and 30 plus (270 - 85) / 2 each; widths fill 380
         {{10, 20, 380, 142.5f}, {10, 167.5f, 380, 122.5f}}},
        {"horizontal, lower right",
         false,
         TextAnchor::LowerRight,
         false,
         false,
         // block width 165 -> left at 10 + 380 - 165
         {{225, 240, 100, 50}, {330, 260, 60, 30}}},
    };
    for (const Case& c : cases) {
        GameObject* box =
            WidgetBuilder::CreateRect(canvas, c.name, RectLayout::At({0, 0}, {400, 300}));
        engine::HorizontalOrVerticalLayoutGroup* g =
            c.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                             box->AddComponent<engine::VerticalLayoutGroup>())
                       : box->AddComponent<engine::HorizontalLayoutGroup>();
        g->padding = {10, 10, 20, 10};
        g->spacing = 5;
        g->childAlignment = c.align;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        GameObject* a = WidgetBuilder::CreateRect(box, "A", RectLayout::At({0, 0}, {100, 50}));
        GameObject* hidden =
            WidgetBuilder::CreateRect(box, "Hidden", RectLayout::At({0, 0}, {999, 999}));
        hidden->SetActive(false);
        GameObject* b = WidgetBuilder::CreateRect(box, "B", RectLayout::At({0, 0}, {60, 30}));
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(box));
        const std::vector<std::vector<float>> got{Box(a), Box(b)};
        for (std::size_t i = 0; i < got.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(got[i][k], c.boxes[i][k], 1e-3) << c.name << " child " << i << " " << k;
    }
}

TEST(LayoutGroups, GridFillsRowsFromTheStartCorner) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* box = WidgetBuilder::CreateRect(canvas, "Grid", RectLayout::At({0, 0}, {350, 400}));
    auto* grid = box->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 5};
    grid->padding = {5, 5, 5, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(WidgetBuilder::CreateRect(box, "C" + std::to_string(i),
                                                  RectLayout::At({0, 0}, {1, 1})));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(box));
    // Flexible: three columns fit 340 (3 x 100 + 2 x 10).
    EXPECT_EQ(Box(cells[0]), (std::vector<float>{5, 5, 100, 80}));
    EXPECT_EQ(Box(cells[2]), (std::vector<float>{225, 5, 100, 80}));
    EXPECT_EQ(Box(cells[3]), (std::vector<float>{5, 90, 100, 80}));
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredHeight(*RT(box)), 5 + 80 + 5 + 80 + 5);

    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(box));
    EXPECT_EQ(Box(cells[0]), (std::vector<float>{115, 5, 100, 80}));
    EXPECT_EQ(Box(cells[1]), (std::vector<float>{5, 5, 100, 80}));
    EXPECT_EQ(Box(cells[4]), (std::vector<float>{115, 175, 100, 80}));
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*RT(box)), 5 + 210 + 5);
}

TEST(LayoutRebuild, DirtyLayoutIsSeenInTheNextFrameAndForcedAtOnce) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* list = WidgetBuilder::CreateRect(
        canvas, "List", RectLayout::At({0, 0}, {300, 100}, {.5f, 1}, {.5f, 1}));
    auto* v = list->AddComponent<engine::VerticalLayoutGroup>();
    v->spacing = 10;
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = WidgetBuilder::CreateRect(list, "A", RectLayout::At({0, 0}, {300, 40}));
    h.StepFrames(1);
    EXPECT_EQ(Box(a)[1], 0);
    EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 40);

    // Added in this frame: laid out at its end, so the next frame sees it.
    GameObject* b = WidgetBuilder::CreateRect(list, "B", RectLayout::At({0, 500}, {300, 40}));
    EXPECT_NE(Box(b)[1], 50);
    h.StepFrames(1);
    EXPECT_EQ(Box(b)[1], 50);
    EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 90);

    // A child's own position is not an input: moving it by hand holds.
    RT(a)->SetAnchoredPosition({150, -320});
    h.StepFrames(2);
    EXPECT_EQ(Box(a)[1], 300);
    // A size change is: both are placed again.
    RT(b)->SetSizeDelta({300, 60});
    h.StepFrames(1);
    EXPECT_EQ(Box(a)[1], 0);
    EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 110);

    // Deactivation, reordering and destruction are inputs too.
    a->SetActive(false);
    h.StepFrames(1);
    EXPECT_EQ(Box(b)[1], 0);
    a->SetActive(true);
    a->SetAsLastSibling();
    h.StepFrames(1);
    EXPECT_EQ(Box(a)[1], 70);
    engine::Object::Destroy(b);
    // Marked for destruction: already left out of a forced rebuild in the same frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(list));
    EXPECT_EQ(Box(a)[1], 0);
    h.StepFrames(1);
    EXPECT_EQ(Box(a)[1], 0);
    EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 40);

    // A text's preferred size is an input; a forced rebuild applies at once.
    GameObject* label = WidgetBuilder::CreateRect(list, "Label", RectLayout::At({0, 0}, {300, 10}));
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 20;
    text->text = "<color=#35DAFB>one</color>\ntwo";
    v->childControlHeight = true;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(list));
    EXPECT_FLOAT_EQ(RT(label)->GetRect().height, 40);  // two lines of 20
    EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 40 + 10 + 40);
    EXPECT_EQ(text->text, "<color=#35DAFB>one</color>\ntwo");  // kept as given
    text->text = "one";
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(RT(label)->GetRect().height, 20);
}

TEST(TextMetric, PreferredSizeCountsCharactersNotTags) {
    testsupport::EngineHarness h;
    GameObject* go = WidgetBuilder::CreateRect(WidgetBuilder::CreateCanvas(), "T",
                                               RectLayout::At({0, 0}, {10, 10}));
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = 10;
    struct Case {
        const char* text;
        float w, hgt;
    } cases[] = {
        {"", 0, 0},
        {"abcd", 20, 10},
        {"<color=#51FAF9>ab</color>cd", 20, 10},
        {"한글", 20, 10},
        {"ab\nabcdef", 30, 20},
        {"<unknown>", 45, 10},  // not a rich-text tag: counted
    };
    for (const Case& c : cases) {
        t->text = c.text;
        EXPECT_FLOAT_EQ(t->PreferredWidth(), c.w) << c.text;
        EXPECT_FLOAT_EQ(t->PreferredHeight(), c.hgt) << c.text;
    }
}
