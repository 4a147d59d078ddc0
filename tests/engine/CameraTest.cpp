/*
 * Checks the camera as pure geometry: world points go to screen pixels and back, and the results
 * are compared with known positions on a screen of 1080 by 1920. One test changes a camera that
 * has already been read and demands the same bits as from a new one, which catches matrices that
 * were kept too long. The others fix the angle conventions of Transform, on which the view
 * depends, and the rule by which the main camera is picked. Objects are created inside an engine
 * harness, which each test sets up first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene/Camera.h"
#include "support/EngineHarness.h"

using engine::Camera;
using engine::GameObject;

// The camera is both moved and turned, so that a mistake in the order of rotation and translation
// cannot cancel out.
TEST(CameraProjection, WorldToScreenAndScreenToRayAgree) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Cam");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    go->GetTransform()->SetPosition({0, 5, -10});
    go->GetTransform()->SetEulerAngles({20, 10, 0});
    ASSERT_EQ(Camera::Main(), cam);

    // A point straight ahead lands in the middle of the screen, and z carries its distance along
    // the view direction, here 7.
    const glm::vec3 centre = cam->WorldToScreenPoint(go->GetTransform()->Position() +
                                                     go->GetTransform()->Forward() * 7.0f);
    EXPECT_NEAR(centre.x, 540.0f, 1e-2);
    EXPECT_NEAR(centre.y, 960.0f, 1e-2);
    EXPECT_NEAR(centre.z, 7.0f, 1e-4);

    for (const glm::vec3 p : {glm::vec3(3, 1, 4), glm::vec3(-2, 0, 8), glm::vec3(0, -3, 20)}) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        const engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
        // The ray through the projected point passes through the point.
        const glm::vec3 toP = p - ray.origin;
        // Removes the part of the offset that lies along the ray; what remains is the distance
        // from the point to the ray. This relies on the direction having length 1.
        const glm::vec3 off = toP - ray.direction * glm::dot(toP, ray.direction);
        EXPECT_LT(glm::length(off), 1e-3f);
        // Takes the same three values that the projection gave, with the depth in z, and so must
        // undo it.
        const glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_LT(glm::length(back - p), 1e-2f);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(
        cam->WorldToScreenPoint(go->GetTransform()->Position() - go->GetTransform()->Forward()).z,
        0.0f);
}

TEST(CameraProjection, TheViewportIsAFractionOfTheScreenReadFromDocuments) {
    testsupport::EngineHarness h;
    auto prefab = engine::Prefab::FromText(
        R"({"components": [{"type": "Camera", "rect": [0.25, 0, 0.5, 1]}]})");
    GameObject* go = engine::Object::Instantiate(prefab);
    auto* cam = go->GetComponent<Camera>();
    EXPECT_EQ(cam->rect, (engine::Rect{0.25f, 0, 0.5f, 1}));
    // On a screen 1080 wide, 0.25 becomes 270 and 0.5 becomes 540. The aspect follows this
    // viewport and not the full screen, and its middle is again at 270 + 540 / 2 = 540.
    EXPECT_EQ(cam->PixelRect(), (engine::Rect{270, 0, 540, 1920}));
    EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 1920.0f);
    // What the camera looks at lands in the middle of its viewport.
    const glm::vec3 ahead = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(ahead.x, 540.0f, 1e-3);
    EXPECT_NEAR(ahead.y, 960.0f, 1e-3);
    EXPECT_EQ(engine::Object::Instantiate(go)->GetComponent<Camera>()->rect, cam->rect);
}

TEST(CameraProjection, AChangedCameraProjectsAsAFreshOne) {
    // Each case changes the camera between two rounds of reads; the second round must give,
    // to the bit, what a camera built with the change and never read before gives.
    testsupport::EngineHarness h;
    using Change = std::function<void(Camera&)>;
    struct Case {
        const char* name;
        // Two rows need another starting point: the orthographic size only shows on an
        // orthographic camera, and a camera can only be made perspective if it was not so before.
        Change prepare;  // before the first round (nullptr: none)
        Change change;
    } cases[] = {
        {"moved", nullptr,
         [](Camera& c) {
             c.GetTransform()->SetPosition({1, 6, -9});
         }},
        {"turned", nullptr,
         [](Camera& c) {
             c.GetTransform()->SetEulerAngles({25, 12, 0});
         }},
        {"its parent moved", nullptr,
         [](Camera& c) {
             c.GetGameObject()->Parent()->GetTransform()->SetPosition({0, 0, 3});
         }},
        {"its parent turned", nullptr,
         [](Camera& c) {
             c.GetGameObject()->Parent()->GetTransform()->SetEulerAngles({0, 30, 0});
         }},
        {"field of view", nullptr, [](Camera& c) { c.fieldOfView = 45.0f; }},
        {"near plane", nullptr, [](Camera& c) { c.nearClipPlane = 2.0f; }},
        {"far plane", nullptr, [](Camera& c) { c.farClipPlane = 40.0f; }},
        {"viewport (aspect)", nullptr,
         [](Camera& c) {
             c.rect = {0.0f, 0.0f, 0.5f, 1.0f};
         }},
        {"made orthographic", nullptr, [](Camera& c) { c.orthographic = true; }},
        {"orthographic size", [](Camera& c) { c.orthographic = true; },
         [](Camera& c) { c.orthographicSize = 8.0f; }},
        {"made perspective", [](Camera& c) { c.orthographic = true; },
         [](Camera& c) { c.orthographic = false; }},
    };
    const glm::vec3 points[] = {{3, 1, 4}, {-2, 0, 8}, {0.5f, -3, 20}};
    // The camera sits under a parent so that a case can move or turn the parent alone, leaving the
    // camera's own transform untouched. The position is set after parenting, and the same steps
    // run for both cameras so that their results can match exactly.
    const auto make = [](const Case& c) {
        GameObject* rig = GameObject::Create("Rig");
        GameObject* go = GameObject::Create("Cam");
        go->SetParent(rig);
        auto* cam = go->AddComponent<Camera>();
        go->GetTransform()->SetPosition({0, 5, -10});
        go->GetTransform()->SetEulerAngles({20, 10, 0});
        if (c.prepare)
            c.prepare(*cam);
        return cam;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* read = make(c);
        // The results are dropped on purpose: these reads give the camera the chance to keep
        // matrices from before the change.
        for (const glm::vec3& p : points)
            read->WorldToScreenPoint(p);
        // Held by value, so they still show the old state after the change.
        const glm::mat4 viewBefore = read->ViewMatrix();
        const glm::mat4 projectionBefore = read->ProjectionMatrix();
        c.change(*read);
        // Built only now and changed before its first read, so it cannot hold anything from the
        // earlier state.
        Camera* fresh = make(c);
        c.change(*fresh);
        // The change is one the matrices show.
        EXPECT_TRUE(fresh->ViewMatrix() != viewBefore ||
                    fresh->ProjectionMatrix() != projectionBefore);
        // Exact equality, without a tolerance: both cameras must run the same calculation on the
        // same inputs.
        for (std::size_t i = 0; i < std::size(points); ++i)
            EXPECT_EQ(read->WorldToScreenPoint(points[i]), fresh->WorldToScreenPoint(points[i]))
                << i;
        const engine::Ray ray = read->ScreenPointToRay({300, 700});
        const engine::Ray freshRay = fresh->ScreenPointToRay({300, 700});
        EXPECT_EQ(ray.origin, freshRay.origin);
        EXPECT_EQ(ray.direction, freshRay.direction);
        EXPECT_EQ(read->ViewMatrix(), fresh->ViewMatrix());
        EXPECT_EQ(read->ProjectionMatrix(), fresh->ProjectionMatrix());
    }
}

TEST(TransformMath, EulerRoundTripAndConventions) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("T");
    auto* t = go->GetTransform();
    t->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t->Forward().x, 1.0f, 1e-5);  // +z turns toward +x
    t->SetEulerAngles({90, 0, 0});
    EXPECT_NEAR(t->Forward().y, -1.0f, 1e-5);  // pitching down
    // The pitches stay away from 90 degrees, where yaw and roll turn about the same axis and the
    // angles could not be recovered uniquely.
    for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 0), glm::vec3(0, 270, 45)}) {
        t->SetEulerAngles(e);
        const glm::vec3 back = t->EulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], e[i], 1e-3) << i;
    }
    t->SetEulerAngles({-30, 0, 0});
    EXPECT_NEAR(t->EulerAngles().x, 330.0f, 1e-3);  // read back in [0, 360)
    // A zero vector has no direction to look in, and the result is the identity rotation.
    EXPECT_EQ(engine::Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    t->SetPosition({0, 0, 0});
    t->LookAt({5, 0, 0});
    EXPECT_NEAR(t->Forward().x, 1.0f, 1e-5);
}

// The main camera is the first object in find order tagged "MainCamera" whose first camera is
// enabled, on an active object; it follows tags, flags, activity and sibling moves at once.
TEST(CameraMain, FirstTaggedEnabledCameraInFindOrder) {
    testsupport::EngineHarness h;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* rig = GameObject::Create("Rig");
    // Later is created first and so comes first among the siblings, although a reader might expect
    // the names to say otherwise.
    GameObject* later = GameObject::Create("Later", rig);
    GameObject* earlier = GameObject::Create("Earlier", rig);
    GameObject* untagged = GameObject::Create("Untagged");
    auto* laterCam = later->AddComponent<Camera>();
    auto* earlierCam = earlier->AddComponent<Camera>();
    untagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);  // no camera is tagged yet

    earlier->SetTag("MainCamera");
    later->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), laterCam);  // first in sibling order, not in creation order
    // Only the sibling order changes here. The answer has to follow at once, without a frame being
    // stepped.
    earlier->SetAsFirstSibling();
    EXPECT_EQ(Camera::Main(), earlierCam);
    earlierCam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), laterCam);
    earlierCam->SetEnabled(true);
    earlier->SetActive(false);
    EXPECT_EQ(Camera::Main(), laterCam);
    earlier->SetActive(true);
    EXPECT_EQ(Camera::Main(), earlierCam);

    // An object whose first camera is off does not count, even with a second one on.
    auto* second = earlier->AddComponent<Camera>();
    earlierCam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), laterCam);
    ASSERT_TRUE(second->Enabled());
    // Hiding the parent rules out both tagged cameras. The camera on the untagged object is still
    // active, but without the tag it is not used as a substitute.
    rig->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
