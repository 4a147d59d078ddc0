#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Time;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Logs the module phases of the frame.
struct ProbeModule : engine::EngineModule {
    void FixedStep() override { Log().push_back("module.FixedStep"); }
    void PointerPhase() override { Log().push_back("module.PointerPhase"); }
    void Advance() override { Log().push_back("module.Advance"); }
    void EndOfFrame() override { Log().push_back("module.EndOfFrame"); }
};

// Counts fixed steps and what the clock reads inside them.
struct FixedCounter : engine::Component {
    int steps = 0;
    float deltaInStep = -1;
    bool sawFixedFlag = false;
    void FixedUpdate() override {
        ++steps;
        deltaInStep = Time::DeltaTime();
        sawFixedFlag = Time::InFixedStep();
    }
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    testsupport::EngineHarness h;
};

}  // namespace

TEST_F(Frame, PhasesRunInOrder) {
    h.GetEngine().AddModule<ProbeModule>();
    auto* a = GameObject::Create("A")->AddComponent<Recorder>();
    // Input is sampled first: Start already sees this frame's press.
    h.GetInput().Press({5, 5});
    a->on["Start"] = [] { Log().push_back(engine::Input::PointerDown() ? "pressed" : "not"); };
    auto fixedWait = []() -> engine::Routine {
        co_await engine::WaitForFixedUpdate();
        Log().push_back("routine.fixed");
    };
    auto frameWait = []() -> engine::Routine {
        co_await engine::NextFrame();
        Log().push_back("routine.frame");
    };
    a->StartCoroutine(fixedWait());
    a->StartCoroutine(frameWait());
    // A disabled component still gets OnDestroy: it shows where destruction falls.
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Recorder>();
    doomed->SetEnabled(false);
    Object::Destroy(doomed->GetGameObject());
    Log().clear();

    h.StepFrames(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(Log(),
              (Strings{"A.Start", "pressed", "A.FixedUpdate", "module.FixedStep", "routine.fixed",
                       "module.PointerPhase", "A.Update", "routine.frame", "module.Advance",
                       "A.LateUpdate", "Doomed.OnDestroy", "module.EndOfFrame"}));
}

TEST(FixedSteps, FollowScaledTimeWithCaps) {
    struct Case {
        double dt;
        float timeScale;
        int steps;           // fixed steps in the frame
        float frameDelta;    // scaled delta outside the fixed steps
        int stepsNextFrame;  // in a following 0.01 s frame at scale 1 (shows the carried rest)
    };
    const float cap = 1.0f / 3.0f;
    const Case cases[] = {
        {0.0199, 1.0f, 0, 0.0199f, 1},  // just under one fixed delta; carried into the next
        {0.02, 1.0f, 1, 0.02f, 0},     {0.04, 1.0f, 2, 0.04f, 0},
        {0.02, 0.0f, 0, 0.0f, 0},  // time scale 0: none at all
        {0.02, 2.0f, 2, 0.04f, 0},     {0.01, 2.0f, 1, 0.02f, 0},
        {1.0, 1.0f, 16, cap, 1},      // delta capped: 16 steps, the rest carried
        {1.0, 4.0f, 50, 4 * cap, 0},  // step cap: the rest is dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale);
        testsupport::EngineHarness local;
        auto* counter = GameObject::Create("C")->AddComponent<FixedCounter>();
        local.StepFrames(1, 0.0);  // Start
        Time::SetTimeScale(c.timeScale);
        local.StepFrames(1, c.dt);
        EXPECT_EQ(counter->steps, c.steps);
        EXPECT_NEAR(Time::DeltaTime(), c.frameDelta, 1e-6);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.dt, 1e-6);  // never scaled or capped
        EXPECT_FALSE(Time::InFixedStep());
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter->deltaInStep, Time::FixedDeltaTime());
            EXPECT_TRUE(counter->sawFixedFlag);
        }
        counter->steps = 0;
        Time::SetTimeScale(1.0f);
        local.StepFrames(1, 0.01);
        EXPECT_EQ(counter->steps, c.stepsNextFrame);
    }
}

TEST_F(Frame, TimeScaleStopsScaledClockOnly) {
    Time::SetTimeScale(0.0f);
    h.StepFrames(3, 0.1);
    EXPECT_EQ(Time::ScaledTime(), 0.0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3, 1e-9);
    EXPECT_EQ(Time::FrameCount(), 3);
    Time::SetTimeScale(-1.0f);  // refused below zero
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(Frame, UpdateOrderIsSceneOrderThenCreationOrder) {
    h.LoadScene("First");  // roots A, B (child Child), Off (inactive)
    GameObject* x = GameObject::Create("X");
    x->AddComponent<Recorder>();
    GameObject* y = GameObject::Create("Y");
    y->AddComponent<Recorder>();
    y->SetParent(h.Find("A"));  // moved into the scene, still created later
    y->SetAsFirstSibling();
    GameObject* off = engine::SceneManager::GetActiveScene().RootObjects().at(2);
    off->SetActive(true);
    Log().clear();
    h.StepFrames(2);
    Strings updates;
    for (const auto& s : Log())
        if (s.ends_with(".Update"))
            updates.push_back(s);
    EXPECT_EQ(updates, (Strings{"A.Update", "Child.Update", "Off.Update", "X.Update", "Y.Update",
                                "A.Update", "Child.Update", "Off.Update", "X.Update", "Y.Update"}));
}
