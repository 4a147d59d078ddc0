/*
 * Checks where UI rectangles end up: in their own space, in their parent's space, in the world and
 * on the screen. The tests build widget trees under an overlay canvas, whose world units are
 * screen pixels with y pointing up, on a screen of 1080 x 1920 unless a test changes it. Expected
 * positions can thus be worked out by hand from the canvas centre at (540, 960). Several tests
 * deliberately read right after a change, or read nothing until a frame has ended, because the
 * moment of the read is what they are about.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Rect;
using engine::RectLayout;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::WidgetBuilder;
using enginetest::RT;

namespace {

// Compares each axis on its own, so a failure tells which one is off. The label names the case,
// and callers widen the tolerance where scaling or a camera adds rounding.
void ExpectVec(glm::vec2 a, glm::vec2 b, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

// A canvas drawn by `cam`, 10 units in front of it (it fills the camera's view).
GameObject* CameraCanvas(engine::Camera* cam) {
    GameObject* canvas = WidgetBuilder::CreateCanvas("CameraCanvas");
    auto* c = canvas->GetComponent<engine::Canvas>();
    // The mode, the camera and the distance belong together: the canvas plane lies at that
    // distance along the camera's view, which the conversion test confirms by finding z = 10.
    c->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    c->planeDistance = 10;
    return canvas;
}

}  // namespace

// Two rules are checked. The size is the parent's size times the anchor span, plus the size delta,
// and the rectangle lies around the pivot. The pivot sits at the anchored offset from a point
// between the anchors, chosen by the pivot's own fractions.
TEST(RectGeometry, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    // A 400 x 200 parent at the canvas centre (screen 540, 960).
    GameObject* parent =
        WidgetBuilder::CreateRect(canvas, "Parent", RectLayout::At({0, 0}, {400, 200}));
    struct Case {
        const char* name;
        // In the last case the width is 400 * (0.75 - 0.25) = 200. A pivot at the right edge puts
        // the rectangle at x = -200, and takes the right anchor as its reference: 0.75 of 400,
        // less 200, is 100.
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;        // in the widget's own space
        glm::vec2 local;  // the pivot in the parent's space
    } cases[] = {
        {"centre point",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {10, 10},
         {0, 0, 10, 10},
         {-195, -95}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
        {"middle half width, pivot lower right",
         {.25f, .5f},
         {.75f, .5f},
         {1, 0},
         {0, 0},
         {0, 30},
         {-200, 0, 200, 30},
         {100, 0}},
    };
    for (const Case& c : cases) {
        // Created with plain placement and then overwritten by the setters below, so the results
        // must come from the setters and not from the layout given at creation.
        GameObject* w = WidgetBuilder::CreateRect(parent, c.name, RectLayout::At({0, 0}, {0, 0}));
        RectTransform* rt = RT(w);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->GetRect(), c.rect) << c.name;
        ExpectVec(glm::vec2(rt->LocalPosition()), c.local, c.name);
        glm::vec3 corners[4];
        // Corner 0 is the minimum and corner 2 the maximum, the two ends of a diagonal, which
        // together fix an unrotated rectangle.
        rt->GetWorldCorners(corners);
        // Overlay world space is screen pixels; the parent's pivot is at (540, 960).
        ExpectVec(glm::vec2(corners[0]), glm::vec2(540, 960) + c.local + c.rect.Min(), c.name);
        ExpectVec(glm::vec2(corners[2]), glm::vec2(540, 960) + c.local + c.rect.Max(), c.name);
    }
}

// The anchored position is the value a widget keeps, and its local position follows from it and
// the parent. The exception is a change of parent that keeps the world position.
TEST(RectGeometry, AnchoredPositionSurvivesParentResizeAndReparenting) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* a = WidgetBuilder::CreateRect(canvas, "A", RectLayout::At({0, 0}, {400, 400}));
    // Its pivot is its top-left corner, so its local origin is the very point to which the row
    // gets pinned.
    GameObject* b = WidgetBuilder::CreateRect(
        canvas, "B", RectLayout::At({100, 0}, {200, 600}, {.5f, .5f}, {0, 1}));
    // A row pinned to its parent's top-left corner.
    GameObject* row = WidgetBuilder::CreateRect(
        nullptr, "Row", RectLayout::At({10, -10}, {50, 50}, {0, 1}, {0, 1}));
    // The row was laid out without a parent, and false carries those values over. The parent's
    // corner is at (-200, 200), and adding (10, -10) gives (-190, 190).
    row->SetParent(a, false);
    ExpectVec(glm::vec2(RT(row)->LocalPosition()), {-190, 190}, "under A");

    // Widening by 200 about a central pivot moves the left edge from -200 to -300, and the row
    // follows from -190 to -290.
    RT(a)->SetSizeDelta({600, 400});
    ExpectVec(RT(row)->AnchoredPosition(), {10, -10}, "anchored kept on resize");
    ExpectVec(glm::vec2(RT(row)->LocalPosition()), {-290, 190}, "follows the corner");

    row->SetParent(b, false);  // local values stay: the anchored position is kept
    ExpectVec(glm::vec2(RT(row)->LocalPosition()), {10, -10}, "under B");

    // Keeping the world position instead recomputes the anchored position.
    glm::vec3 before[4];
    RT(row)->GetWorldCorners(before);
    // The row stays in place on the screen, so its anchored offset under the new parent is worked
    // out afresh.
    row->SetParent(a, true);
    glm::vec3 after[4];
    RT(row)->GetWorldCorners(after);
    ExpectVec(glm::vec2(after[0]), glm::vec2(before[0]), "world kept");
}

// The screen is measured against a reference of 1080 x 1920. A match of 0 uses the width ratio
// alone, 1 uses the height ratio alone, and values between blend them.
TEST(CanvasScaling, ScaleWithScreenSizeBlendsWidthAndHeight) {
    struct Case {
        int w, h;
        float match;
        engine::Canvas::ScaleMode mode;
        // For 2160 x 1920 the ratios are 2 and 1. Blended halfway as powers they give the square
        // root of 2, about 1.414, where a plain average would give 1.5.
        float expectScale;
    } cases[] = {
        {1080, 1920, 0, engine::Canvas::ScaleMode::ScaleWithScreenSize, 1.0f},
        {540, 960, 0, engine::Canvas::ScaleMode::ScaleWithScreenSize, 0.5f},
        {1080, 2340, 0, engine::Canvas::ScaleMode::ScaleWithScreenSize, 1.0f},
        {1080, 2340, 1, engine::Canvas::ScaleMode::ScaleWithScreenSize, 2340.0f / 1920.0f},
        {2160, 1920, 0.5f, engine::Canvas::ScaleMode::ScaleWithScreenSize, 1.41421356f},
        {1080, 1920, 0, engine::Canvas::ScaleMode::ConstantPixelSize, 2.0f},
    };
    for (const Case& c : cases) {
        testsupport::EngineHarness h;
        h.GetEngine().GetApplication().screenWidth = c.w;
        h.GetEngine().GetApplication().screenHeight = c.h;
        GameObject* go = WidgetBuilder::CreateCanvas();
        auto* canvas = go->GetComponent<engine::Canvas>();
        canvas->matchWidthOrHeight = c.match;
        canvas->uiScaleMode = c.mode;
        // Set in every case but effective only in the constant pixel size mode. The other cases
        // show that it is ignored there.
        canvas->scaleFactor = 2.0f;
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        // No frame has been stepped, so the scale must be computed from the current settings when
        // it is asked for.
        EXPECT_NEAR(canvas->ScaleFactor(), c.expectScale, 1e-4) << what;
        // The canvas measures in its own units, so a 540 x 960 screen at scale 0.5 still gives a
        // canvas of 1080 x 1920.
        const glm::vec2 size(c.w / c.expectScale, c.h / c.expectScale);
        ExpectVec(RT(go)->GetRect().Size(), size, what, 1e-2f);
        // A full-stretch child covers the whole screen.
        GameObject* full = WidgetBuilder::CreateRect(go, "Full", RectLayout::At({0, 0}, {0, 0}));
        // Anchors at opposite corners with a size delta of zero make the widget as large as the
        // canvas. Its world corners are then pixels again, whatever the scale.
        RT(full)->SetAnchorMin({0, 0});
        RT(full)->SetAnchorMax({1, 1});
        glm::vec3 corners[4];
        RT(full)->GetWorldCorners(corners);
        ExpectVec(glm::vec2(corners[0]), {0, 0}, what, 1e-2f);
        ExpectVec(glm::vec2(corners[2]), glm::vec2(c.w, c.h), what, 1e-2f);
    }
}

// Changes the screen while the canvas already exists, unlike the table above, which sets the size
// first.
TEST(CanvasScaling, ScreenChangeResizesTheCanvasAndStretchedWidgets) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* bar = WidgetBuilder::CreateRect(canvas, "Bar",
                                                RectLayout::At({0, 0}, {0, 100}, {0, 1}, {.5f, 1}));
    // Opening the right anchor makes the bar span the canvas. Its size delta of 0 in x adds
    // nothing, so the width is the full 1080.
    RT(bar)->SetAnchorMax({1, 1});
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(RT(bar)->GetRect().width, 1080);
    // Only the height changes. The width ratio stays 1, so the canvas keeps its scale and simply
    // becomes taller.
    h.GetEngine().GetApplication().screenHeight = 2340;
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(RT(canvas)->GetRect().height, 2340);
    glm::vec3 corners[4];
    RT(bar)->GetWorldCorners(corners);
    // Corner 1 is the top-left one. The bar's anchors and pivot are all at the top, so its upper
    // edge must move with the screen's.
    EXPECT_NEAR(corners[1].y, 2340, 1e-3);  // still at the top edge
}

// Converts screen points to local ones and back, first on an overlay canvas without a camera and
// then through one.
TEST(ScreenConversions, ScreenToLocalAndBackAgree) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    // The pivot lands at (540 + 100, 960 - 200) = (640, 760), the screen point that must map to
    // the local origin.
    GameObject* w = WidgetBuilder::CreateRect(canvas, "W", RectLayout::At({100, -200}, {300, 100}));
    RT(w)->SetLocalScale({2, 2, 1});
    RT(w)->SetLocalEulerAngles({0, 0, 90});

    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(w), {640, 760}, nullptr,
                                                                         local));
    ExpectVec(local, {0, 0}, "pivot");
    // Rotated a quarter turn and doubled: local +x runs up the screen, two pixels per unit.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(w), {640, 860}, nullptr,
                                                                         local));
    // The point lies 100 pixels above the pivot, and at two pixels per unit that is 50 along local
    // x.
    ExpectVec(local, {50, 0}, "rotated");
    for (glm::vec2 screen : {glm::vec2(10, 20), glm::vec2(700, 1500), glm::vec2(640, 760)}) {
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(w), screen, nullptr,
                                                                             local));
        const glm::vec3 world = RT(w)->TransformPoint({local, 0});
        // Going back through the world must return the original point, including for points
        // outside the rectangle, as the plane is not bounded by its edges.
        ExpectVec(RectTransformUtility::WorldToScreenPoint(nullptr, world), screen, "overlay");
    }

    // Through a camera: a canvas in front of it fills its view.
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<engine::Camera>();
    GameObject* camCanvas = CameraCanvas(cam);
    GameObject* panel =
        WidgetBuilder::CreateRect(camCanvas, "Panel", RectLayout::At({0, 0}, {500, 500}));
    // The panel is centred in the view, and 640 is 100 pixels right of the centre at 540, so 100
    // local units are expected.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(panel), {640, 960}, cam,
                                                                         local));
    ExpectVec(local, {100, 0}, "camera canvas", 1e-2f);
    const glm::vec3 world = RT(panel)->TransformPoint({local, 0});
    ExpectVec(RectTransformUtility::WorldToScreenPoint(cam, world), {640, 960}, "back", 1e-2f);
    // With the camera at the origin, the point's depth is the plane distance given to the canvas.
    EXPECT_NEAR(world.z, 10.0f, 1e-3);
    // Edge-on: no point.
    RT(panel)->SetLocalEulerAngles({0, 90, 0});
    // Turned by 90 degrees about y, the panel's plane contains the ray through the screen centre,
    // so there is no single point of intersection and the call must report failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(panel), {540, 960},
                                                                          cam, local));
}

TEST(ScreenConversions, LocalPointsFollowEveryChangeOfTheRectangle) {
    // Each case changes what a rectangle's world matrix comes from between two rounds of reads;
    // the second round must give, to the bit, the world point on the rectangle's plane taken
    // through the inverse of its current world matrix.
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* panel =
        WidgetBuilder::CreateRect(canvas, "Panel", RectLayout::At({30, -40}, {600, 400}));
    GameObject* w = WidgetBuilder::CreateRect(panel, "W", RectLayout::At({100, -200}, {300, 100}));
    GameObject* other =
        WidgetBuilder::CreateRect(canvas, "Other", RectLayout::At({-250, 300}, {200, 200}));
    // Turned, so that switching between the two rectangles changes the whole matrix and not just
    // its offset.
    RT(other)->SetLocalEulerAngles({0, 0, 30});
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<engine::Camera>();
    GameObject* camCanvas = CameraCanvas(cam);
    GameObject* onCamera =
        WidgetBuilder::CreateRect(camCanvas, "OnCamera", RectLayout::At({20, 10}, {500, 500}));

    struct Case {
        const char* name;
        GameObject* read;  // the rectangle of the first round
        GameObject* then;  // the rectangle of the second round
        // Null for widgets on the overlay canvas. The camera cases pass the same camera that the
        // canvas uses.
        const engine::Camera* camera;
        // Runs between the two rounds. It is empty where the step to another rectangle is itself
        // the change.
        std::function<void()> change;
    } cases[] = {
        {"moved", w, w, nullptr,
         [&] {
             RT(w)->SetAnchoredPosition({-60, 90});
         }},
        {"turned", w, w, nullptr,
         [&] {
             RT(w)->SetLocalEulerAngles({0, 0, 90});
         }},
        {"scaled", w, w, nullptr,
         [&] {
             RT(w)->SetLocalScale({2, 0.5f, 1});
         }},
        {"tilted", w, w, nullptr,
         [&] {
             RT(w)->SetLocalEulerAngles({20, 35, 0});
         }},
        {"its parent moved", w, w, nullptr,
         [&] {
             RT(panel)->SetAnchoredPosition({-5, 70});
         }},
        {"its parent resized", w, w, nullptr,
         [&] {
             RT(panel)->SetAnchorMax({0.7f, 0.5f});
         }},
        {"another rectangle", w, other, nullptr, [] {}},
        {"back again", other, w, nullptr, [] {}},
        {"the canvas camera moved", onCamera, onCamera, cam,
         [&] {
             camGo->GetTransform()->SetPosition({3, -2, 1});
         }},
        {"the canvas camera turned", onCamera, onCamera, cam,
         [&] {
             camGo->GetTransform()->SetEulerAngles({0, 15, 0});
         }},
    };
    const glm::vec2 screens[] = {{640, 760}, {10, 20}, {700, 1500}};
    // The cases run in order on the same widgets and nothing is reset, so each one starts from the
    // pose the earlier ones left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const glm::vec2 screen : screens) {
            glm::vec2 local;
            // The results of this round are not compared. The reads are made so that anything
            // remembered from them would be out of date in the second round.
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(c.read), screen,
                                                                                 c.camera, local));
        }
        const glm::mat4 worldBefore = RT(c.read)->LocalToWorldMatrix();
        // Nothing is stepped after the change, so the next conversion has to notice it unaided.
        c.change();
        // The change is one the world matrix shows.
        EXPECT_NE(RT(c.then)->LocalToWorldMatrix(), worldBefore);
        for (std::size_t i = 0; i < std::size(screens); ++i) {
            glm::vec2 local;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
                RT(c.then), screens[i], c.camera, local));
            glm::vec3 world;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(
                RT(c.then), screens[i], c.camera, world));
            // Compared exactly on purpose: a conversion that used an outdated or separately
            // rounded inverse could differ in the last bits. The third coordinate is dropped,
            // since the world point lies on the rectangle's plane.
            EXPECT_EQ(local, glm::vec2(RT(c.then)->InverseTransformPoint(world))) << i;
        }
    }
}

// The same world position is asked for by several routes, and all of them must agree with the
// change just made.
TEST(RectGeometry, EveryReadOfTheWorldPoseSeesWhatWasSetThatFrame) {
    // A 100 x 50 widget at the centre of a 400 x 200 panel at the canvas centre (540, 960).
    // Each change is read straight after it, with no frame in between.
    struct Case {
        const char* name;
        std::function<void(testsupport::EngineHarness&, GameObject* panel, GameObject* w)> change;
        glm::vec2 world;  // where the widget's pivot must be read
    } cases[] = {
        {"anchored position",
         [](auto&, GameObject*, GameObject* w) {
             // Canvas units are pixels here, so the offset simply adds to the centre: 540 + 30 and
             // 960 - 20.
             RT(w)->SetAnchoredPosition({30, -20});
         },
         {570, 940}},
        {"anchors",
         [](auto&, GameObject*, GameObject* w) {
             // Both anchors go to the panel's right edge, half its width of 400 from the centre:
             // 540 + 200 = 740.
             RT(w)->SetAnchorMin({1, .5f});
             RT(w)->SetAnchorMax({1, .5f});
         },
         {740, 960}},
        {"the parent's pivot",
         [](auto&, GameObject* panel, GameObject*) {
             // The panel's pivot stays at x = 540 while its rectangle shifts to span 540 to 940,
             // so its middle, where the widget hangs, is now at 740.
             RT(panel)->SetPivot({0, .5f});
         },
         {740, 960}},
        {"the parent's size, with the widget on its right edge",
         [](auto&, GameObject* panel, GameObject* w) {
             // The widget is pinned to the right edge first, so that it feels the new width: 540 +
             // 300 = 840.
             RT(w)->SetAnchorMin({1, .5f});
             RT(w)->SetAnchorMax({1, .5f});
             RT(panel)->SetSizeDelta({600, 200});
         },
         {840, 960}},
        {"the parent's anchored position",
         [](auto&, GameObject* panel, GameObject*) {
             RT(panel)->SetAnchoredPosition({0, 100});
         },
         {540, 1060}},
        {"the screen, through the canvas",
         [](testsupport::EngineHarness& h, GameObject*, GameObject*) {
             // The change is made to the application, two levels above the panel, and must come
             // down through the canvas. The centre of a screen 2160 wide is at 1080.
             h.GetEngine().GetApplication().screenWidth = 2160;
         },
         {1080, 960}},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so neither the layout nor the altered screen width carries
        // over.
        testsupport::EngineHarness h;
        GameObject* canvas = WidgetBuilder::CreateCanvas();
        GameObject* panel =
            WidgetBuilder::CreateRect(canvas, "Panel", RectLayout::At({0, 0}, {400, 200}));
        GameObject* w = WidgetBuilder::CreateRect(panel, "W", RectLayout::At({0, 0}, {100, 50}));
        // A plain transform under the widget reads through it.
        GameObject* probe = GameObject::Create("Probe", w);
        // Settles the tree once, so a read that returned the old pose would give the position from
        // before the change.
        h.StepFrames(1);
        c.change(h, panel, w);
        const RectTransform* rt = RT(w);
        ExpectVec(glm::vec2(rt->Position()), c.world, std::string(c.name) + ": Position");
        ExpectVec(glm::vec2(rt->TransformPoint({0, 0, 0})), c.world,
                  std::string(c.name) + ": TransformPoint");
        ExpectVec(glm::vec2(rt->LocalToWorldMatrix()[3]), c.world,
                  std::string(c.name) + ": local-to-world");
        // Takes the local position through the parent's matrix, which fails if either of the two
        // is out of date.
        ExpectVec(glm::vec2(rt->ParentTransform()->TransformPoint(rt->LocalPosition())), c.world,
                  std::string(c.name) + ": local position");
        ExpectVec(glm::vec2(probe->GetTransform()->Position()), c.world,
                  std::string(c.name) + ": a plain child");
        // A frame must confirm the position that was read, not shift it once more.
        h.StepFrames(1);
        ExpectVec(glm::vec2(rt->Position()), c.world, std::string(c.name) + ": next frame");
    }
}

// An unread move followed at once by a change of parent is the hard case: the world position to be
// kept must already include the move.
TEST(RectGeometry, AWidgetMovedAndReparentedInOneFrameKeepsItsWorldPlace) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* panel =
        WidgetBuilder::CreateRect(canvas, "Panel", RectLayout::At({100, 100}, {400, 200}));
    // A root widget without a canvas measures from the origin of the world.
    GameObject* loose =
        WidgetBuilder::CreateRect(nullptr, "Loose", RectLayout::At({10, 20}, {50, 50}));
    h.StepFrames(1);

    RT(loose)->SetAnchoredPosition({300, 400});
    // The world position is kept by default here, as the next check shows, so the move just above
    // must be taken into account first.
    loose->SetParent(panel);
    ExpectVec(glm::vec2(RT(loose)->Position()), {300, 400}, "at once");
    // The panel's pivot is at (540 + 100, 960 + 100) = (640, 1060), so the anchored offset becomes
    // (-340, -660).
    ExpectVec(RT(loose)->AnchoredPosition(), {300 - 640, 400 - 1060}, "anchored under the panel");
    // Later layouts work from the new anchored position, and two frames show that they do not pull
    // the widget away.
    h.StepFrames(2);
    ExpectVec(glm::vec2(RT(loose)->Position()), {300, 400}, "and it stays there");

    // A live copy of an unparented widget, taken in the frame it moved, starts where it is.
    GameObject* other =
        WidgetBuilder::CreateRect(nullptr, "Other", RectLayout::At({0, 0}, {50, 50}));
    h.StepFrames(1);
    RT(other)->SetAnchoredPosition({-70, 80});
    // Copied before anything has read the new position, so the copy must take it over all the
    // same.
    GameObject* copy = engine::Object::Instantiate(other);
    ExpectVec(glm::vec2(RT(copy)->Position()), {-70, 80}, "live copy");
    ExpectVec(RT(copy)->AnchoredPosition(), {-70, 80}, "live copy's anchored position");
}

// The transform is fixed at creation, and adding another one must be refused without leaving any
// trace on the object.
TEST(RectGeometry, AnObjectKeepsTheTransformItWasCreatedWith) {
    struct Case {
        const char* name;
        bool widget;
        std::function<void(GameObject*)> add;
    } cases[] = {
        {"a rect transform on a plain object", false,
         [](GameObject* o) { o->AddComponent<RectTransform>(); }},
        {"a second transform on a plain object", false,
         [](GameObject* o) { o->AddComponent<engine::Transform>(); }},
        {"a rect transform on a widget", true,
         [](GameObject* o) { o->AddComponent<RectTransform>(); }},
    };
    for (const Case& c : cases) {
        testsupport::EngineHarness h;
        GameObject* o =
            c.widget ? WidgetBuilder::CreateRect(nullptr, "Target", RectLayout::At({0, 0}, {1, 1}))
                     : GameObject::Create("Target");
        // Remembered so that the check after the refusal can tell whether the transform was
        // replaced.
        engine::Transform* before = o->GetTransform();
        try {
            c.add(o);
            // Reached only when the call did not throw. An exception of a type other than
            // logic_error would not be caught below and would fail the test too.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& e) {
            // The message must name the object in quotes and mention the rect transform, so that
            // whoever reads it can find the object and the way to create it.
            EXPECT_NE(std::string(e.what()).find("\"Target\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("RectTransform"), std::string::npos) << e.what();
        }
        EXPECT_EQ(o->GetTransform(), before) << c.name;
        // The transform itself counts as a component, so one is the full number and a half-added
        // second one would show.
        EXPECT_EQ(o->Components().size(), 1u) << c.name;
        EXPECT_EQ(o->GetComponents<engine::Transform>().size(), 1u) << c.name;
        h.StepFrames(1);  // the frame still runs over the object
    }
}

// Layout has to reach two levels down by itself at the end of a frame, from the panel to the
// middle widget and on to the inner one.
TEST(RectGeometry, TheEndOfAFrameSettlesTheWidgetsBelowAChangedParent) {
    // A 100 x 50 widget pinned to the top-right corner of a 400 x 200 panel at the canvas
    // centre (540, 960), and a 10 x 10 one pinned to its top-right corner. The change is made
    // with nothing read until the frame has ended: by then both must already be in place, so
    // that reading them moves nothing.
    struct Case {
        const char* name;
        std::function<void(GameObject* panel, GameObject* other, GameObject* mid)> change;
        // The panel's top-right corner is (540 + 200, 960 + 100) = (740, 1060), and the inner
        // widget is half of 100 x 50 further on, at (790, 1085). Grown to 600 x 400, the panel
        // puts them at (840, 1160) and (890, 1185).
        glm::vec2 mid, leaf;  // where the two pivots must be
    } cases[] = {
        {"nothing changed", [](GameObject*, GameObject*, GameObject*) {}, {740, 1060}, {790, 1085}},
        {"the panel grows",
         [](GameObject* panel, GameObject*, GameObject*) {
             RT(panel)->SetSizeDelta({600, 400});
         },
         {840, 1160},
         {890, 1185}},
        {"the panel's pivot moves",
         [](GameObject* panel, GameObject*, GameObject*) {
             // With its pivot at the lower left, the panel extends 400 right and 200 up from (540,
             // 960), so its corner is at (940, 1160).
             RT(panel)->SetPivot({0, 0});
         },
         {940, 1160},
         {990, 1185}},
        {"the middle widget moves under a smaller panel",
         [](GameObject*, GameObject* other, GameObject* mid) { mid->SetParent(other, false); },
         {640, 1310},
         {690, 1335}},
        {"the middle widget's own size",
         [](GameObject*, GameObject*, GameObject* mid) {
             // The middle widget's pivot does not move. Only its corner does, half of the new
             // width away: 740 + 150 = 890.
             RT(mid)->SetSizeDelta({300, 50});
         },
         {740, 1060},
         {890, 1085}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        GameObject* canvas = WidgetBuilder::CreateCanvas();
        GameObject* panel =
            WidgetBuilder::CreateRect(canvas, "Panel", RectLayout::At({0, 0}, {400, 200}));
        GameObject* other =
            WidgetBuilder::CreateRect(canvas, "Other", RectLayout::At({0, 300}, {200, 100}));
        GameObject* mid =
            WidgetBuilder::CreateRect(panel, "Mid", RectLayout::At({0, 0}, {100, 50}, {1, 1}));
        GameObject* leaf =
            WidgetBuilder::CreateRect(mid, "Leaf", RectLayout::At({0, 0}, {10, 10}, {1, 1}));
        h.StepFrames(1);
        // Confirms the starting layout, so that a wrong result later can be put down to the
        // change.
        ExpectVec(glm::vec2(RT(leaf)->Position()), {790, 1085}, "before");
        h.StepFrames(1);

        c.change(panel, other, mid);
        // Nothing is read between the change and this frame, since a read could itself put the
        // widgets in place and hide a frame that failed to.
        h.StepFrames(1);
        // Taken after the frame and before the first read. The order matters: if reading a
        // position still had to move a widget, the count would differ afterwards.
        const std::uint64_t epoch = engine::Transform::PoseEpoch();
        ExpectVec(glm::vec2(RT(mid)->Position()), c.mid, "the middle widget");
        ExpectVec(glm::vec2(RT(leaf)->Position()), c.leaf, "the inner widget");
        EXPECT_EQ(engine::Transform::PoseEpoch(), epoch) << "a read had to move a widget";
    }
}
