/*
 * Checks in which frames coroutines and delayed calls of the engine run, and what ends them. A
 * test starts a routine or schedules a call on a Host component, lets the harness step frames of a
 * chosen length, and compares the frame numbers that were written down. The routines write through
 * references or pointers to locals of the test, so those locals must live as long as the routine
 * can still be resumed. A new engine stands at frame 0 with its clock at 0, so a step run inside
 * the start call logs 0 unless frames were stepped before.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using Strings = std::vector<std::string>;

namespace {

// Adds nothing to Component; the tests only need a concrete component that can own routines and
// delayed calls.
struct Host : engine::Component {};

// Frame numbers at which each step of a routine ran.
Routine Steps(std::vector<std::int64_t>& at, int count) {
    // Logs count + 1 entries, one before each suspension and one after the last. With count 2,
    // started in frame 1, it logs 1, 2, 3 and ends in frame 3. The vector is held by reference,
    // the count is copied into the coroutine frame.
    for (int i = 0; i < count; ++i) {
        at.push_back(Time::FrameCount());
        co_await engine::NextFrame();
    }
    at.push_back(Time::FrameCount());
}

// Counts its steps for ever.
Routine Counting(int& steps) {
    // Has no end of its own, so a test must stop it or leave it to the engine's teardown. The
    // counter is raised before the first suspension, so it already reads 1 when the start call
    // returns.
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

// Writes doneAt only once the wait is over. Callers set it to -1 first, which tells a wait that
// never ended from one that ended in some frame.
Routine WaitScaled(double seconds, std::int64_t& doneAt) {
    co_await engine::WaitForSeconds(seconds);
    doneAt = Time::FrameCount();
}

Routine WaitReal(double seconds, std::int64_t& doneAt) {
    co_await engine::WaitForSecondsRealtime(seconds);
    doneAt = Time::FrameCount();
}

}  // namespace

// The fixture creates the host before the harness exists; build the host per test instead.
class RoutineTest : public ::testing::Test {
protected:
    // Constructed with the fixture, before SetUp, so the engine exists when the host is created.
    // It is destroyed after the locals of the test body, so a routine still suspended at that
    // point may be released but must not be resumed.
    testsupport::EngineHarness h;
    // Not owned here: the engine holds the component, and some tests destroy it themselves, after
    // which this pointer must not be used.
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame) {
    std::vector<std::int64_t> at;
    h.StepFrames(1);  // frame 1
    // Started after one frame so that the first entry is 1, which shows that the frame number is
    // read at the time of the start and is not just the initial 0.
    RoutineHandle r = host->StartCoroutine(Steps(at, 2));
    EXPECT_EQ(at, (std::vector<std::int64_t>{1}));  // ran before StartCoroutine returned
    EXPECT_TRUE(r.IsRunning());
    h.StepFrames(1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1, 2}));
    h.StepFrames(1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_FALSE(r.IsRunning());
}

// Outer is resumed in the routine phase of frame 1 and starts Steps there. The new routine has had
// its first step by then, so the phase must pass it over until frame 2; resuming it at once would
// log 1, 1.
TEST_F(RoutineTest, RoutineStartedDuringRoutinePhaseDoesNotResumeInTheSameFrame) {
    std::vector<std::int64_t> inner;
    struct Starter : engine::Component {
        std::vector<std::int64_t>* log = nullptr;
        Routine Outer() {
            co_await engine::NextFrame();
            StartCoroutine(Steps(*log, 1));
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Starter>();
    s->log = &inner;
    s->StartCoroutine(s->Outer());
    h.StepFrames(1);  // frame 1: Outer resumes, starts inner (first step in frame 1)
    EXPECT_EQ(inner, (std::vector<std::int64_t>{1}));
    h.StepFrames(1);
    EXPECT_EQ(inner, (std::vector<std::int64_t>{1, 2}));
}

// One row of the table below. The expected frame is -1 when the wait must still be pending after
// all the frames the test steps.
struct ScaledCase {
    double wait;
    float timeScale;
    double dt;
    std::int64_t expectedFrame;  // frame in which the wait completes
    bool realTime = false;       // WaitForSecondsRealtime instead of WaitForSeconds
};

// Has no harness member, as the test builds its own; each row therefore starts at frame 0 with a
// clock of 0.
class ScaledWaits : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledWaits, CompleteInFirstFrameWhoseClockReachesTheDeadline) {
    const ScaledCase c = GetParam();
    testsupport::EngineHarness h;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    std::int64_t doneAt = -1;
    // Begun in "frame 0", clock 0.
    host->StartCoroutine(c.realTime ? WaitReal(c.wait, doneAt) : WaitScaled(c.wait, doneAt));
    // Forty frames are far more than the slowest finishing row needs (3), so a doneAt still at -1
    // means the wait is held, not just late.
    h.StepFrames(40, c.dt);
    EXPECT_EQ(doneAt, c.expectedFrame);
}

// "Scaled_0p125s_x1_dt0p0625" and the like: the case's own values, readable in the test list.
std::string Decimal(double v) {
    std::ostringstream out;
    // The stream's default format drops trailing zeros and keeps six significant digits, so 1.0
    // gives 1 and 0.1251 stays apart from 0.125 in the test names.
    out << v;
    std::string s = out.str();
    // GoogleTest accepts only letters, digits and underscores in parameter names. So 0.0625
    // becomes 0p0625 and -1 becomes m1.
    for (char& ch : s) {
        if (ch == '.')
            ch = 'p';
        else if (ch == '-')
            ch = 'm';
    }
    return s;
}

// Names must be unique within the suite. The expected frame is not part of the name, so two rows
// that differ only in it would clash.
std::string CaseName(const ::testing::TestParamInfo<ScaledCase>& info) {
    const ScaledCase& c = info.param;
    return std::string(c.realTime ? "Realtime_" : "Scaled_") + Decimal(c.wait) + "s_x" +
           Decimal(c.timeScale) + "_dt" + Decimal(c.dt);
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as ScaledCase.
void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << (c.realTime ? "real-time" : "scaled") << " wait " << c.wait << " s at time scale "
        << c.timeScale << ", frames of " << c.dt << " s, expected frame " << c.expectedFrame;
}

// Frames of 1/16 s are exact in binary, so two of them add up to exactly 0.125. With a length such
// as 0.1 the rows that end exactly at the deadline would hang on rounding.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ScaledWaits,
    ::testing::Values(
        // 0.125 s at 1/16 s frames: clock 0.0625, 0.125 -> frame 2 (exactly at the deadline).
        ScaledCase{0.125, 1.0f, 0.0625, 2},
        // Just over: needs frame 3.
        ScaledCase{0.1251, 1.0f, 0.0625, 3},
        // Time scale 2 halves the frames.
        ScaledCase{0.25, 2.0f, 0.0625, 2},
        // Time scale 0: never.
        ScaledCase{0.125, 0.0f, 0.0625, -1},
        // Zero and negative waits resume in the next frame, even at time scale 0.
        ScaledCase{0.0, 1.0f, 0.0625, 1}, ScaledCase{-1.0, 1.0f, 0.0625, 1},
        ScaledCase{0.0, 0.0f, 0.0625, 1},
        // Real-time waits: the same boundaries whatever the time scale.
        ScaledCase{0.125, 0.0f, 0.0625, 2, true}, ScaledCase{0.125, 2.0f, 0.0625, 2, true},
        ScaledCase{0.1251, 2.0f, 0.0625, 3, true}, ScaledCase{0.0, 0.0f, 0.0625, 1, true}),
    CaseName);

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0.0f);
    std::int64_t doneAt = -1;
    host->StartCoroutine(WaitReal(0.125, doneAt));
    h.StepFrames(1, 0.0625);
    EXPECT_EQ(doneAt, -1);
    h.StepFrames(1, 0.0625);
    EXPECT_EQ(doneAt, 2);
}

TEST_F(RoutineTest, LeftoverTimeIsNotCarriedIntoTheNextWait) {
    std::vector<std::int64_t> at;
    // The lambda captures nothing and takes the vector as a parameter. Parameters are copied into
    // the coroutine frame, whereas captures stay in the closure object, which the routine does not
    // keep.
    auto body = [](std::vector<std::int64_t>* out) -> Routine {
        // Frames of 3/32 s: the first wait completes at clock 0.1875 (frame 2).
        co_await engine::WaitForSeconds(0.1);
        out->push_back(Time::FrameCount());
        // From 0.1875 the deadline is 0.2875: frame 4 (0.375), not frame 3 (0.28125) as a
        // carried-over 0.0875 would give.
        co_await engine::WaitForSeconds(0.1);
        out->push_back(Time::FrameCount());
    };
    host->StartCoroutine(body(&at));
    h.StepFrames(6, 3.0 / 32.0);
    EXPECT_EQ(at, (std::vector<std::int64_t>{2, 4}));
}

// The operation is complete before the routine starts in frame 1, yet the await still suspends.
// The rest of the body runs in frame 2, so code after such an await can rely on being in a later
// frame.
TEST_F(RoutineTest, OperationAlreadyDoneStillResumesNextFrame) {
    auto op = std::make_shared<engine::ManualOperation>();
    op->Complete();
    std::int64_t resumed = -1;
    h.StepFrames(1);
    auto body = [](std::shared_ptr<engine::ManualOperation> operation,
                   std::int64_t* resumedAt) -> Routine {
        co_await engine::WaitFor(operation);
        *resumedAt = Time::FrameCount();
    };
    host->StartCoroutine(body(op, &resumed));
    EXPECT_EQ(resumed, -1);
    h.StepFrames(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAfterSuspension) {
    bool flag = true;
    std::int64_t resumed = -1;
    // The capture in the inner lambda is no problem: that lambda is only a predicate held by the
    // wait, not the body of a routine.
    auto body = [](const bool* ready, std::int64_t* resumedAt) -> Routine {
        co_await engine::WaitUntil([ready] { return *ready; });
        *resumedAt = Time::FrameCount();
    };
    host->StartCoroutine(body(&flag, &resumed));
    EXPECT_EQ(resumed, -1);  // true already, still not in the starting frame
    // The flag was true when the routine suspended and is false during frames 1 and 2. A result
    // remembered from the start would resume it in frame 1; asking afresh in each frame resumes it
    // in frame 3.
    flag = false;
    h.StepFrames(2);
    EXPECT_EQ(resumed, -1);
    flag = true;
    h.StepFrames(1);
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    std::vector<std::int64_t> at;
    GameObject* child = GameObject::Create("Child");
    child->SetParent(host->GetGameObject());
    auto* c = child->AddComponent<Host>();
    RoutineHandle r = c->StartCoroutine(Steps(at, 10));
    h.StepFrames(1);
    host->GetGameObject()->SetActive(false);  // an ancestor hides it
    EXPECT_FALSE(r.IsRunning());
    host->GetGameObject()->SetActive(true);
    h.StepFrames(3);
    // One entry from the start in frame 0 and one from frame 1. Making the ancestor active again
    // does not bring the routine back, though nine of its steps were left.
    EXPECT_EQ(at.size(), 2u);
    // Starting on an inactive object runs nothing.
    host->GetGameObject()->SetActive(false);
    std::vector<std::int64_t> none;
    // The handle returned for an inactive object tests false, and not even the first step, which
    // otherwise runs inside the call, takes place.
    EXPECT_FALSE(c->StartCoroutine(Steps(none, 1)));
    EXPECT_TRUE(none.empty());
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    std::vector<std::int64_t> at;
    host->StartCoroutine(Steps(at, 3));
    host->SetEnabled(false);
    h.StepFrames(3);
    // Frames 0 to 3, so all four steps ran. Disabling the component differs here from deactivating
    // its object, which ends the routines.
    EXPECT_EQ(at.size(), 4u);
}

// Two routines share the name, and the stop must end both. Each keeps the single entry from its
// start, while the other one reaches three entries after two frames and stops at that count once
// all are stopped.
TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnly) {
    std::vector<std::int64_t> a, b, c;
    host->StartCoroutine("blink", Steps(a, 5));
    host->StartCoroutine("blink", Steps(b, 5));
    host->StartCoroutine("other", Steps(c, 5));
    host->StopCoroutine("blink");
    h.StepFrames(2);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(c.size(), 3u);
    host->StopAllCoroutines();
    h.StepFrames(2);
    EXPECT_EQ(c.size(), 3u);
}

TEST_F(RoutineTest, StoppingFromInsideItsOwnStepFinishesThatStepOnly) {
    int after = 0;
    std::int64_t resumedAgain = -1;
    auto body = [](Host* self, int* stepsAfter, std::int64_t* resumedAt) -> Routine {
        co_await engine::NextFrame();
        self->GetGameObject()->SetActive(false);  // hides its own object
        ++*stepsAfter;                            // the step still returns normally
        co_await engine::NextFrame();
        *resumedAt = Time::FrameCount();
    };
    host->StartCoroutine(body(host, &after, &resumedAgain));
    h.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(resumedAgain, -1);
}

// Awaiting a Routine runs its first step at once, inside the start of the outer one, hence the
// entry 0 right after the call. The outer body goes on in the same frame in which the inner one
// ends, with no extra frame between them.
TEST_F(RoutineTest, NestedRoutineIsAwaitedToItsEnd) {
    std::vector<std::int64_t> inner;
    std::int64_t outerDone = -1;
    auto outer = [](std::vector<std::int64_t>* innerSteps, std::int64_t* doneAt) -> Routine {
        co_await Steps(*innerSteps, 2);
        *doneAt = Time::FrameCount();
    };
    host->StartCoroutine(outer(&inner, &outerDone));
    EXPECT_EQ(inner, (std::vector<std::int64_t>{0}));
    h.StepFrames(4);
    EXPECT_EQ(inner, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(outerDone, 2);  // in the frame the inner finished, though it runs later in order
}

// The exception does not leave StepFrames. The engine ends the routine and keeps one error, which
// the test then takes out.
TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsRecorded) {
    auto body = []() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    RoutineHandle r = host->StartCoroutine(body());
    h.StepFrames(1);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(h.GetEngine().TakeRoutineErrors().size(), 1u);
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterFixedUpdateOfALaterFrame) {
    std::vector<std::int64_t> at;
    auto body = [](std::vector<std::int64_t>* out) -> Routine {
        co_await engine::WaitForFixedUpdate();
        // Runs within the fixed step of frame 2, when two frames of 0.01 s have added up to the
        // step of 0.02 s. That is why the delta time read here is the fixed one.
        out->push_back(Time::FrameCount());
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
    };
    host->StartCoroutine(body(&at));
    h.StepFrames(1, 0.01);  // no fixed step yet (0.01 < 0.02)
    EXPECT_TRUE(at.empty());
    h.StepFrames(1, 0.01);
    EXPECT_EQ(at, (std::vector<std::int64_t>{2}));
}

TEST_F(RoutineTest, InvokeRunsOnScaledTimeSurvivesHidingAndEndsWithTheComponent) {
    const double dt = 0.0625;
    int calls = 0;
    // Due at 0.125, the clock of frame 2. The object is hidden in the meantime, which would end a
    // routine but leaves a delayed call pending.
    host->Invoke("ping", 0.125f, [&] { ++calls; });
    EXPECT_TRUE(host->IsInvoking("ping"));
    host->GetGameObject()->SetActive(false);
    h.StepFrames(1, dt);
    EXPECT_EQ(calls, 0);
    h.StepFrames(1, dt);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("ping"));

    host->GetGameObject()->SetActive(true);
    // Begun at clock 0.125: due at 0.125 (frame 3), 0.25 (frame 4), 0.375 (frame 6).
    host->InvokeRepeating("tick", 0.0f, 0.125f, [&] { ++calls; });
    h.StepFrames(4, dt);
    // One call from ping and three ticks. The next due time counts from the last due time, not
    // from the frame that ran the call: counted from frame 3 (0.1875) the ticks would fall in
    // frames 3, 5 and 7, and the total here would be 3.
    EXPECT_EQ(calls, 4);
    host->CancelInvoke("tick");
    h.StepFrames(4, dt);
    EXPECT_EQ(calls, 4);

    // Due after the end of the frame in which the component goes.
    host->Invoke("late", 0.125f, [&] { ++calls; });
    engine::Object::Destroy(host);
    h.StepFrames(3, dt);
    EXPECT_EQ(calls, 4);
}

TEST_F(RoutineTest, StoppingFromInsideItsOwnStepEndsItAfterThatStep) {
    // Each way a routine can be ended from inside its own step: the step runs to its next
    // suspension and the routine never resumes.
    struct Case {
        const char* name;
        // Receives the handle by reference because the routine's own handle is only known after
        // the start call has returned.
        std::function<void(Host& host, const RoutineHandle& self)> stop;
    };
    const Case cases[] = {
        {"stop by its name",
         [](Host& target, const RoutineHandle&) { target.StopCoroutine("job"); }},
        {"stop all", [](Host& target, const RoutineHandle&) { target.StopAllCoroutines(); }},
        {"stop its handle", [](Host& target, const RoutineHandle& r) { target.StopCoroutine(r); }},
        {"hide its object",
         [](Host& target, const RoutineHandle&) { target.GetGameObject()->SetActive(false); }},
        {"hide an ancestor",
         [](Host& target, const RoutineHandle&) {
             // The owner is given a parent for each case, so Parent() is not null here.
             target.GetGameObject()->Parent()->SetActive(false);
         }},
        {"destroy its object",
         [](Host& target, const RoutineHandle&) {
             engine::Object::Destroy(target.GetGameObject());
         }},
        {"destroy its component",
         [](Host& target, const RoutineHandle&) { engine::Object::Destroy(&target); }},
        {"destroy its object at once",
         [](Host& target, const RoutineHandle&) {
             engine::Object::DestroyImmediate(target.GetGameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* owner = GameObject::Create("Owner");
        owner->SetParent(parent);
        Host* job = owner->AddComponent<Host>();
        int after = 0;
        std::int64_t resumedAgain = -1;
        RoutineHandle self;
        auto body = [](const Case* test, Host* target, const RoutineHandle* handle, int* stepsAfter,
                       std::int64_t* resumedAt) -> Routine {
            // Suspends once before stopping, so that StartCoroutine has returned and the handle
            // that the test passes by pointer has been assigned.
            co_await engine::NextFrame();
            test->stop(*target, *handle);
            // Touches only a local of the test. After the case that destroys the object at once,
            // the target pointer no longer leads to a live component.
            ++*stepsAfter;  // the step goes on to its suspension
            co_await engine::NextFrame();
            *resumedAt = Time::FrameCount();
        };
        self = job->StartCoroutine("job", body(&c, job, &self, &after, &resumedAgain));
        h.StepFrames(3);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(resumedAgain, -1);
        EXPECT_FALSE(self.IsRunning());
        // No case destroys the parent, so this pointer is still valid and clears away whatever is
        // left of the case, as all cases share one engine.
        engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, StoppingAnOuterRoutineStopsTheOneItAwaitsDirectly) {
    int innerSteps = 0, independentSteps = 0;
    RoutineHandle independent;
    auto outer = [](Host* self, RoutineHandle* started, int* startedSteps,
                    int* awaitedSteps) -> Routine {
        *started = self->StartCoroutine(Counting(*startedSteps));
        // Awaited directly, so it ends with the outer routine: one step at the start and one in
        // frame 1 make 2. The routine started by its own call has the same two steps and gains two
        // more, 4 in all.
        co_await Counting(*awaitedSteps);  // part of this routine
    };
    // Awaits a handle instead of a Routine. Stopping the waiter must leave the awaited routine
    // alone.
    auto waiter = [](const RoutineHandle* awaited) -> Routine { co_await *awaited; };
    host->StartCoroutine("outer", outer(host, &independent, &independentSteps, &innerSteps));
    // Must come after the start of the outer routine, whose first step fills in the handle that
    // the waiter reads at once.
    host->StartCoroutine("waiter", waiter(&independent));
    h.StepFrames(1);
    host->StopCoroutine("outer");
    host->StopCoroutine("waiter");
    h.StepFrames(2);
    EXPECT_EQ(innerSteps, 2);
    EXPECT_EQ(independentSteps, 4);  // started by a call of its own: runs on
}

TEST(DelayedCalls, BoundariesAndCancellation) {
    // Frames of 1/16 s; a call due at 0.125 s runs in frame 2.
    struct Case {
        const char* name;
        float delay;
        float timeScale;
        // Run between scheduling and the first frame; an empty function means that nothing is
        // done.
        std::function<void(Host&)> afterScheduling;
        std::int64_t expectedFrame;  // -1: never
    };
    const Case cases[] = {
        {"exactly at its time", 0.125f, 1.0f, nullptr, 2},
        {"just over", 0.126f, 1.0f, nullptr, 3},
        {"no delay: the next frame, not this one", 0.0f, 1.0f, nullptr, 1},
        {"time scale 2", 0.25f, 2.0f, nullptr, 2},
        {"time scale 0 holds it", 0.0625f, 0.0f, nullptr, -1},
        {"cancelled by name", 0.125f, 1.0f, [](Host& h) { h.CancelInvoke("call"); }, -1},
        {"another name cancelled", 0.125f, 1.0f, [](Host& h) { h.CancelInvoke("other"); }, 2},
        {"all cancelled", 0.125f, 1.0f, [](Host& h) { h.CancelInvoke(); }, -1},
        {"routines stopped", 0.125f, 1.0f, [](Host& h) { h.StopAllCoroutines(); }, 2},
        {"component disabled", 0.125f, 1.0f, [](Host& h) { h.SetEnabled(false); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case puts the clock and the frame number back to 0, which the
        // expected frames count from.
        testsupport::EngineHarness local;
        Host* host = GameObject::Create("Host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        std::int64_t ranAt = -1;
        host->Invoke("call", c.delay, [&] { ranAt = Time::FrameCount(); });
        // Gives the case that cancels another name something to cancel. Due after 10 s, it cannot
        // run within the six short frames.
        host->Invoke("other", 10.0f, [] {});
        if (c.afterScheduling)
            c.afterScheduling(*host);
        local.StepFrames(6, 0.0625);
        EXPECT_EQ(ranAt, c.expectedFrame);
    }
}

TEST_F(RoutineTest, DelayedCallCanCancelItselfAndItsComponentGoingEndsIt) {
    int calls = 0;
    host->InvokeRepeating("tick", 0.0f, 0.0f, [&] {
        // Cancels from inside the call itself, in its second run; two further frames must not
        // raise the count.
        if (++calls == 2)
            host->CancelInvoke("tick");
    });
    h.StepFrames(4);
    EXPECT_EQ(calls, 2);
    host->Invoke("late", 0.0f, [&] { ++calls; });
    // With no delay the call would run in the next frame, so the component has to take its pending
    // calls with it when it is destroyed.
    engine::Object::DestroyImmediate(host);
    h.StepFrames(2);
    EXPECT_EQ(calls, 2);
}

namespace {
// Counts how many routine frames and delayed calls were released.
struct Guard {
    int* released;
    // Runs when the coroutine frame or closure that holds the guard is destroyed, even if the body
    // never reached its end.
    ~Guard() { ++*released; }
};
Routine Forever(int* released) {
    Guard g{released};
    for (;;)
        co_await engine::NextFrame();
}
Routine LongWait(int* released) {
    Guard g{released};
    co_await engine::WaitForSeconds(100.0);
}
// Counts twice on release, once for its own frame and once for the frame of the routine it awaits.
Routine Outer(int* released) {
    Guard g{released};
    co_await Forever(released);
}
Routine FixedForever(int* released) {
    Guard g{released};
    for (;;)
        co_await engine::WaitForFixedUpdate();
}
}  // namespace

TEST(RoutineTeardown, EngineTeardownEndsRunningRoutinesAndReleasesThem) {
    for (bool shutdownFirst : {false, true}) {
        SCOPED_TRACE(shutdownFirst ? "Shutdown, then teardown" : "teardown only");
        // Declared outside the inner block because the guards still write to it while the harness
        // is being destroyed.
        int released = 0;
        {
            testsupport::EngineHarness local;
            Host* a = GameObject::Create("A")->AddComponent<Host>();
            GameObject* keeper = GameObject::Create("Keeper");
            Host* k = keeper->AddComponent<Host>();
            // Puts one component among the objects that outlive scene loads, so that teardown is
            // checked for those as well as for the active scene.
            engine::Object::DontDestroyOnLoad(keeper);
            a->StartCoroutine(Forever(&released));
            a->StartCoroutine(LongWait(&released));
            a->StartCoroutine(Outer(&released));  // two frames: outer and inner
            k->StartCoroutine(FixedForever(&released));
            // Held by a shared pointer because the closure may be copied on its way into the
            // engine; copies of the pointer share one guard, which counts once.
            std::shared_ptr<Guard> guard(new Guard{&released});
            k->Invoke("later", 100.0f, [guard] {});
            // Drops the test's own reference, so the pending call alone keeps the guard alive.
            guard.reset();
            local.StepFrames(3, 0.02);
            EXPECT_EQ(released, 0);
            if (shutdownFirst)
                local.GetEngine().Shutdown();
        }
        // Forever 1, LongWait 1, Outer 2, FixedForever 1 and the pending call 1. Shutting down
        // first must not release anything twice.
        EXPECT_EQ(released, 6);
    }
}

TEST_F(RoutineTest, ALambdaWithCapturesIsRefusedAsARoutineBody) {
    int runs = 0;
    // A lambda without captures takes what it needs as parameters, which the routine keeps.
    RoutineHandle r = host->StartCoroutine([](int* n) -> Routine {
        co_await engine::NextFrame();
        ++*n;
    }(&runs));
    h.StepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(r.IsRunning());

    // The skip returns from the test, so the part above still runs with every compiler and only
    // the refusals below depend on this ability.
    if (!Routine::DetectsCapturingLambdas())
        GTEST_SKIP() << "this compiler does not show a lambda body's closure to the routine";
    // The captures would live in the closure, which is gone once the start call returns.
    struct Case {
        const char* name;
        std::function<Routine(int&)> make;
    } cases[] = {
        {"captured by reference",
         [](int& n) {
             // The closure is a temporary that is gone when this return statement is done, while
             // the Routine it made goes on to the caller.
             return [&n]() -> Routine {
                 ++n;
                 co_await engine::NextFrame();
                 ++n;
             }();
         }},
        {"captured by value",
         [](int& n) {
             int* counter = &n;
             return [counter]() -> Routine {
                 ++*counter;
                 co_return;
             }();
         }},
        {"mutable",
         [](int& n) {
             return [p = &n]() mutable -> Routine {
                 ++*p;
                 co_return;
             }();
         }},
    };
    for (const Case& c : cases) {
        // Creating the routine and starting it are both inside the checked expression, so the
        // error may come from either. The counter stays at 1 from the first half of the test.
        EXPECT_THROW(host->StartCoroutine("Blink", c.make(runs)), std::logic_error) << c.name;
        EXPECT_EQ(runs, 1) << c.name << ": nothing ran";
    }

    // Awaited from a routine, a capturing lambda ends that routine with the error.
    struct Outer : engine::Component {
        int* runs = nullptr;
        // A member function may be a routine: it takes the component as its implicit object and
        // has no closure. Only the lambda awaited inside is refused.
        Routine Run() {
            co_await [this]() -> Routine {
                ++*runs;
                co_return;
            }();
            ++*runs;
        }
    };
    auto* outer = GameObject::Create("Outer")->AddComponent<Outer>();
    outer->runs = &runs;
    RoutineHandle o = outer->StartCoroutine(outer->Run());
    // The error arises in the first step, inside the start call, so the handle is already
    // finished. Neither increment ran, and the error is recorded instead of thrown to the caller.
    EXPECT_FALSE(o.IsRunning());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(h.GetEngine().TakeRoutineErrors().size(), 1u);
}
