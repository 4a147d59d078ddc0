/*
 * Sends scripted pointer input through the UI event system and checks which objects receive which
 * events, and in what order. Tests build a canvas with overlapping or nested widgets, run a frame,
 * queue presses, moves and releases on the harness input, then step enough frames to play them.
 * Logging handlers append "name:event" strings to one shared log, so a single comparison covers
 * both the receiver and the order across objects. Ray casts pick the topmost graphic, and events
 * then bubble from it to handlers on its ancestors. Later tests cover button listeners, the
 * harness's own tap and drag helpers, and widgets inside a row that handles presses itself.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::EventSystem;
using engine::GameObject;
using Log = std::vector<std::string>;
using engine::RectLayout;
using engine::WidgetBuilder;
using enginetest::AddLog;

namespace {

// Screen point of a canvas-centre widget offset.
glm::vec2 At(float x, float y) {
    // The canvas centre is at screen point (540, 960), so At(60, 0) is (600, 960). Widgets placed
    // with RectLayout::At on the canvas use the same offsets, which lets a test compare a touch
    // point with a widget's rectangle directly.
    return {540 + x, 960 + y};
}

// Queues a press and a release at one point and runs two frames, one for each queued step. Events
// are therefore already in the log when this returns, including the exits that follow the release.
void Tap(testsupport::EngineHarness& h, glm::vec2 p) {
    h.GetInput().Press(p).Release();
    h.StepFrames(2);
}

}  // namespace

// The back image spans x -100 to 100 and the front one -50 to 150. The tap at 60 lies in both, so
// the back image can only get it if the front one lets the ray through; the tap at -90 lies in the
// back image alone.
TEST(PointerRaycast, OnlyTheTopmostTargetCounts) {
    struct Case {
        const char* name;
        // Changes the front object after it has been built with its image. What matters is whether
        // that image still catches the ray, not whether anything on the object handles the press.
        std::function<void(GameObject* front)> setup;
        bool backGetsIt;
    } cases[] = {
        {"image without handlers absorbs", [](GameObject*) {}, false},
        {"non-interactable button absorbs",
         [](GameObject* f) { f->AddComponent<engine::Button>()->interactable = false; }, false},
        {"disabled button still absorbs (its image blocks)",
         [](GameObject* f) { f->AddComponent<engine::Button>()->SetEnabled(false); }, false},
        {"group that blocks absorbs",
         [](GameObject* f) { f->AddComponent<engine::CanvasGroup>()->interactable = false; },
         false},
        {"raycast target off passes through",
         [](GameObject* f) { f->GetComponent<engine::Image>()->raycastTarget = false; }, true},
        {"group that does not block passes through",
         [](GameObject* f) { f->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         true},
        {"disabled image passes through",
         [](GameObject* f) { f->GetComponent<engine::Image>()->SetEnabled(false); }, true},
        {"inactive object passes through", [](GameObject* f) { f->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case keeps the widgets and pointer state of one case out of the
        // next.
        testsupport::EngineHarness h;
        Log log;
        GameObject* canvas = WidgetBuilder::CreateCanvas();
        GameObject* back =
            WidgetBuilder::CreateImage(canvas, "back", RectLayout::At({0, 0}, {200, 200}));
        AddLog(back, log);
        GameObject* front = WidgetBuilder::CreateImage(
            canvas, "front", RectLayout::At({50, 0}, {200, 200}));  // later: on top
        c.setup(front);
        h.StepFrames(1);
        Tap(h, At(60, 0));
        const bool got = !log.empty();
        EXPECT_EQ(got, c.backGetsIt) << c.name;
        if (c.backGetsIt) {
            EXPECT_EQ(log, (Log{"back:enter", "back:down", "back:up", "back:click", "back:exit"}))
                << c.name;
        }
        // Where only the back one lies, it always gets the press.
        log.clear();
        // Guards against a case that passes for the wrong reason: if the back image had stopped
        // reacting altogether, the "absorbs" cases would still look right. The five entries are
        // enter, down, up, click and exit.
        Tap(h, At(-90, 0));
        EXPECT_EQ(log.size(), 5u) << c.name;
    }
}

// Three rules decide the order: a higher sortingOrder comes first, the later created canvas wins a
// tie, and a child lies above its parent. High and Low tie at 5, so High's objects come before L;
// Late was created last, but its order of 0 puts Z at the end.
TEST(PointerRaycast, DrawOrderAcrossCanvasesSiblingsAndMasks) {
    testsupport::EngineHarness h;
    GameObject* low = WidgetBuilder::CreateCanvas("Low");
    GameObject* high = WidgetBuilder::CreateCanvas("High");
    GameObject* late = WidgetBuilder::CreateCanvas("Late");
    high->GetComponent<engine::Canvas>()->sortingOrder = 5;
    low->GetComponent<engine::Canvas>()->sortingOrder = 5;  // same order, created earlier
    late->GetComponent<engine::Canvas>()->sortingOrder = 0;
    WidgetBuilder::CreateImage(low, "L", RectLayout::At({0, 0}, {100, 100}));
    GameObject* hParent = WidgetBuilder::CreateImage(high, "H", RectLayout::At({0, 0}, {100, 100}));
    WidgetBuilder::CreateImage(hParent, "HChild", RectLayout::At({0, 0}, {50, 50}));
    WidgetBuilder::CreateImage(late, "Z", RectLayout::At({0, 0}, {100, 100}));
    // A masked child outside its mask catches nothing there.
    GameObject* masked =
        WidgetBuilder::CreateImage(high, "Masked", RectLayout::At({300, 0}, {100, 100}));
    masked->AddComponent<engine::Mask>();
    // The offset is relative to the masked parent, so this child spans x 300 to 400 while the mask
    // spans 250 to 350. At 320 both overlap and the child is hit; at 380 the point is inside the
    // child's rectangle but outside the mask.
    WidgetBuilder::CreateImage(masked, "Inside", RectLayout::At({50, 0}, {100, 100}));
    h.StepFrames(1);

    EventSystem* es = EventSystem::Current();
    // Stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(es, nullptr);
    std::vector<std::string> names;
    for (const auto& r : es->RaycastAll(At(0, 0)))
        names.push_back(r.gameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"HChild", "H", "L", "Z"}));

    EXPECT_EQ(es->Raycast(At(320, 0)).gameObject->Name(), "Inside");  // within the mask
    EXPECT_FALSE(es->Raycast(At(380, 0)).IsValid());                  // clipped
    EXPECT_FALSE(es->Raycast(At(0, 300)).IsValid());
}

TEST(PointerEvents, ReleaseOutsideSendsUpButNoClick) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* a = WidgetBuilder::CreateImage(canvas, "a", RectLayout::At({0, 0}, {100, 100}));
    // Passing false leaves drag handling out of the log component. With drag handlers, the long
    // moves below would start a drag and change both the log and the click.
    AddLog(a, log, false);
    GameObject* b = WidgetBuilder::CreateImage(canvas, "b", RectLayout::At({300, 0}, {100, 100}));
    AddLog(b, log, false);
    auto* button = a->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    h.StepFrames(1);

    h.GetInput().Press(At(0, 0)).MoveTo(At(300, 0)).Release();
    h.StepFrames(3);
    // Up goes to the object that took the press, even though the pointer is over b by then. The
    // exit of b comes last, because lifting the finger ends the hover.
    EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
    EXPECT_EQ(clicks, 0);

    // Back inside before the release: a click (no drag handler, so travel does not matter).
    log.clear();
    // Keeps b's enter and exit out of the second log while the pointer still passes over it.
    b->GetComponent<enginetest::PointerLog>()->SetEnabled(false);
    h.GetInput().Press(At(0, 0)).MoveTo(At(300, 0)).MoveTo(At(10, 0)).Release();
    h.StepFrames(4);
    EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "a:enter", "a:up", "a:click", "a:exit"}));
    EXPECT_EQ(clicks, 1);

    // A non-interactable button takes the click but does not fire.
    button->interactable = false;
    Tap(h, At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, DragBeginsAtTenPixelsAndRunsInOrder) {
    // Travel is the straight-line distance from the press, and the limit of 10 is inclusive.
    struct Case {
        float travel;
        bool drags;
    } cases[] = {{9.0f, false}, {10.0f, true}, {11.0f, true}};
    for (const Case& c : cases) {
        testsupport::EngineHarness h;
        Log log;
        GameObject* canvas = WidgetBuilder::CreateCanvas();
        GameObject* a = WidgetBuilder::CreateImage(canvas, "a", RectLayout::At({0, 0}, {200, 200}));
        AddLog(a, log);
        h.StepFrames(1);
        // The factors 0.6 and 0.8 make the moved distance equal to travel: 10 becomes (6, 8),
        // whose length is 10. At 11 the offsets are 6.6 and 8.8, both below ten, so a check on
        // each axis alone would miss this drag. The held frame must not add a second drag entry,
        // since the pointer does not move in it.
        h.GetInput().Press(At(0, 0)).MoveTo(At(c.travel * 0.6f, c.travel * 0.8f)).Hold().Release();
        h.StepFrames(4);
        // A drag replaces the click, and up is sent before endDrag.
        const Log withDrag{"a:enter", "a:down",    "a:beginDrag", "a:drag",
                           "a:up",    "a:endDrag", "a:exit"};
        const Log without{"a:enter", "a:down", "a:up", "a:click", "a:exit"};
        EXPECT_EQ(log, c.drags ? withDrag : without) << c.travel;
    }

    // Drag events go to the drag handler of the press chain, found apart from the down target.
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* list =
        WidgetBuilder::CreateImage(canvas, "list", RectLayout::At({0, 0}, {400, 400}));
    AddLog(list, log);
    GameObject* card = WidgetBuilder::CreateImage(list, "card", RectLayout::At({0, 0}, {100, 100}));
    auto* trigger = card->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [&](engine::PointerEventData&) { log.push_back("card:down"); });
    h.StepFrames(1);
    // The first move, 20 pixels, passes the limit and yields both beginDrag and drag; the second
    // yields only drag. The card's trigger takes the down, so the list logs no down although it
    // receives the whole drag.
    h.GetInput().Press(At(0, 0)).MoveTo(At(0, 20)).MoveTo(At(0, 30)).Release();
    h.StepFrames(4);
    EXPECT_EQ(log, (Log{"list:enter", "card:down", "list:beginDrag", "list:drag", "list:drag",
                        "list:endDrag", "list:exit"}))
        << "up goes to the press target only, and the card's trigger has no up entry";
}

TEST(PointerEvents, TouchModelHoversOnlyWhilePressed) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* panel =
        WidgetBuilder::CreateImage(canvas, "panel", RectLayout::At({0, 0}, {600, 600}));
    AddLog(panel, log, false);
    GameObject* child =
        WidgetBuilder::CreateImage(panel, "child", RectLayout::At({0, 0}, {100, 100}));
    AddLog(child, log, false);
    h.StepFrames(1);
    EventSystem* es = EventSystem::Current();

    // Moves the pointer over both images without pressing, which must leave the hover state empty.
    h.GetInput().MoveTo(At(0, 0));
    h.StepFrames(2);
    EXPECT_TRUE(log.empty()) << "no hover without a press";
    EXPECT_FALSE(es->IsPointerOverGameObject());

    h.GetInput().Press(At(0, 0));
    h.StepFrames(1);
    // Enter is sent from the innermost object outward, and to the ancestors as well; down goes to
    // the child only.
    EXPECT_EQ(log, (Log{"child:enter", "panel:enter", "child:down"}));
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_TRUE(es->IsPointerOver(panel));
    EXPECT_TRUE(es->IsPointerOver(child));

    log.clear();
    // The child spans x -50 to 50 and the panel -300 to 300, so 200 leaves the child but not the
    // panel. The panel logs no new enter, since hovering a child already counted as hovering the
    // panel.
    h.GetInput().MoveTo(At(200, 0));
    h.StepFrames(1);
    EXPECT_EQ(log, (Log{"child:exit"}));
    EXPECT_TRUE(es->IsPointerOver(panel));
    EXPECT_FALSE(es->IsPointerOver(child));

    log.clear();
    // Beyond the panel's right edge at 300, so nothing is hovered although the press is still
    // held.
    h.GetInput().MoveTo(At(500, 0));
    h.StepFrames(1);
    EXPECT_EQ(log, (Log{"panel:exit"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());

    log.clear();
    // Leaving the press target does not cancel the press: a release back over the child still
    // clicks. Both hover exits follow the click.
    h.GetInput().MoveTo(At(0, 0)).Release();
    h.StepFrames(2);
    EXPECT_EQ(log, (Log{"child:enter", "panel:enter", "child:up", "child:click", "child:exit",
                        "panel:exit"}));
}

TEST(PointerEvents, BubblingFindsTheNearestEnabledHandler) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* parent =
        WidgetBuilder::CreateImage(canvas, "parent", RectLayout::At({0, 0}, {400, 400}));
    AddLog(parent, log);
    // A plain rectangle without an image, so it is the leaf's image that catches the ray, and mid
    // gets its events by bubbling.
    GameObject* mid = WidgetBuilder::CreateRect(parent, "mid", RectLayout::At({0, 0}, {200, 200}));
    auto* midLog = AddLog(mid, log);
    GameObject* leaf =
        WidgetBuilder::CreateImage(mid, "leaf", RectLayout::At({0, 0}, {100, 100}));  // no handlers
    (void)leaf;
    h.StepFrames(1);

    Tap(h, At(0, 0));
    // Enter and exit reach every logging object in the chain, while down, up and click stop at the
    // nearest handler. That is why the parent logs only enter and exit here.
    EXPECT_EQ(log, (Log{"mid:enter", "parent:enter", "mid:down", "mid:up", "mid:click", "mid:exit",
                        "parent:exit"}));

    log.clear();
    midLog->SetEnabled(false);  // a disabled handler takes nothing: it bubbles on up
    Tap(h, At(0, 0));
    EXPECT_EQ(log,
              (Log{"parent:enter", "parent:down", "parent:up", "parent:click", "parent:exit"}));
}

TEST(PointerEvents, EventTriggerEntriesAddedAtRunTime) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* scroll =
        WidgetBuilder::CreateImage(canvas, "scroll", RectLayout::At({0, 0}, {400, 400}));
    AddLog(scroll, log);
    GameObject* item =
        WidgetBuilder::CreateImage(scroll, "item", RectLayout::At({0, 0}, {100, 100}));
    auto* trigger = item->AddComponent<engine::EventTrigger>();
    h.StepFrames(1);

    Tap(h, At(0, 0));
    EXPECT_EQ(log, (Log{"scroll:enter", "scroll:down", "scroll:up", "scroll:click", "scroll:exit"}))
        << "a trigger without entries takes nothing";

    log.clear();
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [&](engine::PointerEventData&) { log.push_back("item:down"); });
    trigger->AddListener(engine::EventTriggerType::PointerUp,
                         [&](engine::PointerEventData&) { log.push_back("item:up"); });
    // The 50-pixel move starts a drag. The item has entries for down and up only, so it takes
    // those two while the drag goes on to the scroll object behind it.
    h.GetInput().Press(At(0, 0)).MoveTo(At(0, 50)).Release();
    h.StepFrames(3);
    EXPECT_EQ(log, (Log{"scroll:enter", "item:down", "scroll:beginDrag", "scroll:drag", "item:up",
                        "scroll:endDrag", "scroll:exit"}));
}

TEST(ButtonListeners, AddRemoveAndRemoveAll) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* go =
        WidgetBuilder::CreateImage(canvas, "Button", RectLayout::At({0, 0}, {100, 100}));
    auto* button = go->AddComponent<engine::Button>();
    std::vector<int> calls;
    // The returned handle is what RemoveListener needs later. Listeners run in the order they were
    // added, and after this one is removed a tap adds just a 2: {1, 2} becomes {1, 2, 2}.
    auto first = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });
    h.StepFrames(1);
    Tap(h, At(0, 0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    button->onClick.RemoveListener(first);
    Tap(h, At(0, 0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    button->onClick.RemoveAllListeners();
    Tap(h, At(0, 0));
    EXPECT_EQ(calls.size(), 3u);
    // A group that forbids interaction silences it as well.
    button->onClick.AddListener([&] { calls.push_back(3); });
    // The group sits on the canvas, not on the button, so this also shows that the setting reaches
    // down to descendants.
    canvas->AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap(h, At(0, 0));
    EXPECT_EQ(calls.size(), 3u);
}

// The harness's taps and drags take the pointer path: a tap on a widget lands on whatever is on
// top at its centre, and says so when that is another widget.
TEST(HarnessPointer, TapsAndDragsGoThroughTheEventSystem) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* button =
        WidgetBuilder::CreateImage(canvas, "button", RectLayout::At({-200, 0}, {100, 100}));
    AddLog(button, log);
    h.StepFrames(1);
    // The harness's Tap runs its own frames, so the log can be compared without a StepFrames call.
    h.Tap(*button);
    EXPECT_EQ(log,
              (Log{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));

    // Covered: the tap is a failure of the test, and the cover takes it.
    log.clear();
    GameObject* cover =
        WidgetBuilder::CreateImage(canvas, "cover", RectLayout::At({-200, 0}, {300, 300}));
    AddLog(cover, log);
    h.StepFrames(1);
    // This macro from gtest-spi.h passes only if the statement causes exactly one non-fatal
    // failure whose message contains the given text. The tap is still delivered, which the log on
    // the next line confirms.
    EXPECT_NONFATAL_FAILURE(h.Tap(*button), "reaches \"cover\" on top of it");
    EXPECT_EQ(log, (Log{"cover:enter", "cover:down", "cover:up", "cover:click", "cover:exit"}));

    log.clear();
    // The end point lies outside the cover, which spans x -350 to -50, yet the cover keeps
    // receiving the drag it began. Four moves must give four drag entries, so the first one counts
    // as a drag as well as starting it.
    h.Drag(At(-200, 0), At(0, 0), 4);
    EXPECT_EQ(log.front(), "cover:enter");
    EXPECT_NE(std::find(log.begin(), log.end(), "cover:beginDrag"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "cover:drag"), 4);
    EXPECT_NE(std::find(log.begin(), log.end(), "cover:endDrag"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "cover:click"), 0);
}

TEST(PointerEvents, SelectablesTakeThePressFromARowWithADownTrigger) {
    // Each widget lies in a row whose event trigger handles pointer-down. A tap on the widget
    // reaches the widget (and not the row); a tap on the row beside it fires the row's trigger.
    struct Case {
        const char* name;
        std::function<void(GameObject* widget)> add;
        // Checked after the tap on the widget. The last case returns true unconditionally, as a
        // non-interactable button has no reaction to show; for it the count of row presses is the
        // real check.
        std::function<bool(GameObject* widget)> reacted;
    } cases[] = {
        {"button",
         [](GameObject* w) {
             auto* b = w->AddComponent<engine::Button>();
             // Renaming the object records the click in a place that the reacted function can read
             // from the GameObject alone.
             b->onClick.AddListener([w] { w->SetName("clicked"); });
         },
         [](GameObject* w) { return w->Name() == "clicked"; }},
        {"toggle", [](GameObject* w) { w->AddComponent<engine::Toggle>(); },
         [](GameObject* w) { return w->GetComponent<engine::Toggle>()->IsOn(); }},
        {"slider", [](GameObject* w) { w->AddComponent<engine::Slider>(); },
         [](GameObject* w) { return w->GetComponent<engine::Slider>()->Value() > 0.5f; }},
        {"input field", [](GameObject* w) { w->AddComponent<engine::InputField>(); },
         [](GameObject* w) { return w->GetComponent<engine::InputField>()->IsFocused(); }},
        {"dropdown", [](GameObject* w) { w->AddComponent<engine::Dropdown>(); },
         [](GameObject* w) { return w->GetComponent<engine::Dropdown>()->IsExpanded(); }},
        {"button that is not interactable (it still takes the press)",
         [](GameObject* w) { w->AddComponent<engine::Button>()->interactable = false; },
         [](GameObject*) { return true; }},
    };
    for (const Case& c : cases) {
        testsupport::EngineHarness h;
        GameObject* canvas = WidgetBuilder::CreateCanvas();
        GameObject* row =
            WidgetBuilder::CreateImage(canvas, "Row", RectLayout::At({0, 0}, {800, 100}));
        int rowDowns = 0;
        row->AddComponent<engine::EventTrigger>()->AddListener(
            engine::EventTriggerType::PointerDown, [&](engine::PointerEventData&) { ++rowDowns; });
        GameObject* widget =
            WidgetBuilder::CreateImage(row, "Widget", RectLayout::At({200, 0}, {200, 100}));
        c.add(widget);
        h.StepFrames(1);

        // The widget spans x 100 to 300, so 250 is three quarters of the way along, which puts the
        // slider above 0.5.
        Tap(h, At(250, 0));  // the right half of the widget (a slider goes past the middle)
        EXPECT_TRUE(c.reacted(widget)) << c.name;
        EXPECT_EQ(rowDowns, 0) << c.name;

        // Shows that the row's trigger does work, so the zero above means the widget took the
        // press. In the dropdown case the list is still expanded at this point, and the row must
        // get the press all the same.
        Tap(h, At(-200, 0));
        EXPECT_EQ(rowDowns, 1) << c.name << ": the row beside the widget";
    }
}

// A click needs two objects to agree: the one that took the press and the nearest click handler
// under the release point. Being an ancestor of the release point is not enough.
TEST(PointerEvents, ClickGoesToThePressTargetOnlyWhenItIsTheReleasesNearestClickHandler) {
    testsupport::EngineHarness h;
    Log log;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* row = WidgetBuilder::CreateImage(canvas, "row", RectLayout::At({0, 0}, {800, 100}));
    AddLog(row, log, false);
    GameObject* button =
        WidgetBuilder::CreateButton(row, "button", RectLayout::At({200, 0}, {200, 100}));
    int clicks = 0;
    button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    h.StepFrames(1);

    // Pressed on the row, released over the button inside it: neither clicks.
    h.GetInput().Press(At(-200, 0)).MoveTo(At(200, 0)).Release();
    h.StepFrames(3);
    // The row took the press, but the nearest click handler at the release is the button, so there
    // is no click. The row logs no exit on the way, because the button is its child.
    EXPECT_EQ(log, (Log{"row:enter", "row:down", "row:up", "row:exit"}));
    EXPECT_EQ(clicks, 0);

    // Pressed on the button, released on the row beside it: up to the button, no click.
    log.clear();
    h.GetInput().Press(At(200, 0)).MoveTo(At(-200, 0)).Release();
    h.StepFrames(3);
    // Down and up both go to the button, which writes nothing to this log. The row sees only the
    // hover, which it shares as the button's parent.
    EXPECT_EQ(log, (Log{"row:enter", "row:exit"}));
    EXPECT_EQ(clicks, 0);

    // Pressed and released on the row: the row clicks.
    log.clear();
    Tap(h, At(-200, 0));
    EXPECT_EQ(log, (Log{"row:enter", "row:down", "row:up", "row:click", "row:exit"}));
}
