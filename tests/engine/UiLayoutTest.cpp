#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::LayoutUtility;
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

TEST(LayoutElements, OverrideWhatGroupsAndFittersRead) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    // A row of three children, 60 + 40 + 50 preferred wide, in a 300-wide row with spacing 10.
    struct Case {
        const char* name;
        bool expand;
        float width;  // of the row
        std::vector<float> flexible;
        std::vector<float> minimum;
        std::vector<float> widths;  // expected
    } cases[] = {
        {"preferred sizes", false, 300, {-1, -1, -1}, {-1, -1, -1}, {60, 40, 50}},
        // 130 left over: by flexible share 1 : 3 (the first takes none).
        {"flexible shares", false, 300, {0, 1, 3}, {-1, -1, -1}, {60, 72.5f, 147.5f}},
        // Force-expand gives each a share of at least 1: 1 : 1 : 3.
        {"expand and flexible", true, 300, {0, 1, 3}, {-1, -1, -1}, {86, 66, 128}},
        // 20 short: each gives up the same fraction of (preferred - minimum) = 10 + 20 + 10.
        {"shrink toward minimums", false, 150, {-1, -1, -1}, {50, 20, 40}, {55, 30, 45}},
        // Far too short: no one goes below its minimum.
        {"minimums hold", false, 50, {-1, -1, -1}, {50, 20, 40}, {50, 20, 40}},
    };
    for (const Case& c : cases) {
        GameObject* row =
            WidgetBuilder::CreateRect(canvas, c.name, RectLayout::At({0, 0}, {c.width, 100}));
        auto* g = row->AddComponent<engine::HorizontalLayoutGroup>();
        g->spacing = 10;
        g->childControlWidth = true;
        g->childForceExpandWidth = c.expand;
        const float preferred[] = {60, 40, 50};
        std::vector<GameObject*> kids;
        for (int i = 0; i < 3; ++i) {
            kids.push_back(WidgetBuilder::CreateRect(row, "K", RectLayout::At({0, 0}, {1, 1})));
            auto* e = kids.back()->AddComponent<engine::LayoutElement>();
            e->preferredWidth = preferred[i];
            e->flexibleWidth = c.flexible[i];
            e->minWidth = c.minimum[i];
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RT(row));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Box(kids[i])[2], c.widths[i], 1e-3) << c.name << " child " << i;
    }

    // An ignored child is neither placed nor counted; a fitter fits to the minimum when asked.
    GameObject* column = WidgetBuilder::CreateRect(
        canvas, "Column", RectLayout::At({0, 0}, {100, 10}, {.5f, 1}, {.5f, 1}));
    auto* v = column->AddComponent<engine::VerticalLayoutGroup>();
    v->childControlHeight = true;
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = WidgetBuilder::CreateRect(column, "A", RectLayout::At({0, 0}, {100, 30}));
    GameObject* floating =
        WidgetBuilder::CreateRect(column, "Floating", RectLayout::At({7, -7}, {100, 500}));
    floating->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    GameObject* b = WidgetBuilder::CreateRect(column, "B", RectLayout::At({0, 0}, {100, 20}));
    auto* bElement = b->AddComponent<engine::LayoutElement>();
    bElement->minHeight = 45;  // above its own 20: the preferred size follows the minimum
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(RT(column)->GetRect().height, 30 + 45);
    EXPECT_EQ(Box(b)[1], 30);
    EXPECT_FLOAT_EQ(RT(floating)->AnchoredPosition().x, 7);  // left where it was
    EXPECT_FLOAT_EQ(RT(floating)->GetRect().height, 500);
    // The element's fields are seen in the next frame like any other layout input.
    bElement->minHeight = -1;
    bElement->preferredHeight = 25;
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(RT(column)->GetRect().height, 55);
    a->AddComponent<engine::LayoutElement>()->minHeight = 5;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::MinSize;
    h.StepFrames(1);
    // Minimums: A's element says 5; B has none, so its preferred 25 stands in.
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(*RT(a), 1), 5);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(*RT(b), 1), 25);
    floating->GetComponent<engine::LayoutElement>()->SetEnabled(false);  // joins the layout
    h.StepFrames(1);
    EXPECT_EQ(Box(floating)[1], 30);
    EXPECT_EQ(Box(b)[1], 30 + 500);
}

TEST(LayoutElements, ReadFromDocuments) {
    testsupport::EngineHarness h;
    auto prefab = engine::Prefab::FromText(R"({"name": "Cell", "components": [
        {"type": "RectTransform"},
        {"type": "LayoutElement", "ignoreLayout": true, "minWidth": 10, "preferredHeight": 30,
         "flexibleWidth": 2}]})");
    GameObject* cell = engine::Object::Instantiate(prefab);
    auto* e = cell->GetComponent<engine::LayoutElement>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->ignoreLayout);
    EXPECT_EQ(e->minWidth, 10);
    EXPECT_EQ(e->minHeight, -1);
    EXPECT_EQ(e->preferredHeight, 30);
    EXPECT_EQ(e->flexibleWidth, 2);
}

TEST(LayoutRebuild, EditsOfSettingsAndScreenSizeAreSeenInTheNextFrame) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight = 1;  // width follows the screen
    // Stretched across the canvas width, so its size follows the screen's.
    GameObject* bar = WidgetBuilder::CreateRect(
        canvas, "Bar", RectLayout::At({0, 0}, {0, 100}, {0, .5f}, {.5f, .5f}));
    RT(bar)->SetAnchorMax({1, .5f});
    auto* g = bar->AddComponent<engine::HorizontalLayoutGroup>();
    g->childControlWidth = g->childForceExpandWidth = true;
    GameObject* a = WidgetBuilder::CreateRect(bar, "A", RectLayout::At({0, 0}, {10, 10}));
    GameObject* b = WidgetBuilder::CreateRect(bar, "B", RectLayout::At({0, 0}, {10, 10}));
    for (GameObject* o : {a, b})  // a fixed preferred width, whatever size layout gave them
        o->AddComponent<engine::LayoutElement>()->preferredWidth = 10;
    h.StepFrames(1);
    const float width = RT(canvas)->GetRect().width;
    EXPECT_FLOAT_EQ(Box(b)[0], width / 2);
    g->spacing = 20;  // a public setting
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(Box(b)[0], (width - 20) / 2 + 20);
    EXPECT_FLOAT_EQ(Box(a)[2], (width - 20) / 2);
    // Nested groups settle in the same frame: the outer one first, then the inner one.
    auto* inner = a->AddComponent<engine::HorizontalLayoutGroup>();
    inner->childControlWidth = inner->childForceExpandWidth = true;
    GameObject* leaf = WidgetBuilder::CreateRect(a, "Leaf", RectLayout::At({0, 0}, {1, 1}));
    g->spacing = 0;
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(Box(a)[2], width / 2);
    EXPECT_FLOAT_EQ(Box(leaf)[2], width / 2);
    // The screen is an input of the canvas and so of everything stretched across it.
    h.GetEngine().GetApplication().screenWidth *= 2;
    h.StepFrames(1);
    const float wider = RT(canvas)->GetRect().width;
    EXPECT_NE(wider, width);
    EXPECT_FLOAT_EQ(Box(leaf)[2], wider / 2);
}
