/*
 * Checks easing curves and tweens by frame-by-frame simulation. The curve test calls the easing
 * function directly, while the others build an engine harness, start tweens on a transform or on
 * local variables reached through getter and setter lambdas, and step frames of 0.1 s. A tween's
 * state is then read in two ways: from the value it writes and from the handle it returned.
 * Mid-motion values are compared with a tolerance, but end values mostly exactly, because a
 * finished tween must leave its target value and not a rounded neighbour. Callback counters
 * declared beside the harness show how often completion fired.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestComponents.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenModule.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::Ease;
using engine::Easing;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

// Seconds per stepped frame. The expected values count in it: ten frames make a one-second tween,
// and after three of them a linear run from 0 to 10 reads 3.
constexpr double kTweenStep = 0.1;

// A linear tween of a float from its current value to `to` over `seconds`, owned by `owner`.
Tween FloatTo(GameObject* owner, float& value, float to, float seconds) {
    // Both lambdas hold a reference to the float, so it must stay alive for as long as the tween
    // can still step or be completed. The linear ease keeps the value proportional to elapsed
    // time, which lets the tests work out expected values by hand.
    return Tweens::To<float>(
               owner, [&value] { return value; }, [&value](float v) { value = v; }, to, seconds)
        .SetEase(Ease::Linear);
}

// Sets its object's scale to 2 in Start.
class GrowOnStart : public engine::Component {
    ENGINE_COMPONENT(GrowOnStart)
protected:
    // Start runs in the object's first frame, after the test has already created its tween, so the
    // tween's start value shows whether it was read before or after this line.
    void Start() override { GetTransform()->SetLocalScale(glm::vec3(2.0f)); }
};
ENGINE_REGISTER_COMPONENT(GrowOnStart);

// Starts a scale tween in its first Update.
class TweenInUpdate : public engine::Component {
    ENGINE_COMPONENT(TweenInUpdate)
public:
    // Kept so that the test can query the tween that was started inside the frame.
    Tween tween;
    // Stays at -1 until the tween has been started, then holds that frame's number. It doubles as
    // the guard that keeps later updates from starting more tweens.
    std::int64_t frame = -1;

protected:
    void Update() override {
        if (frame >= 0)
            return;
        frame = engine::Time::FrameCount();
        // No start scale is given here. The test changes the scale after this frame and expects
        // the motion to run from the changed value.
        tween = Tweens::Scale(GetTransform(), glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear);
    }
};
ENGINE_REGISTER_COMPONENT(TweenInUpdate);

// Brings an angle from the 0 to 360 range into -180 to 180, so that small swings either side of
// zero compare as small numbers: 350 becomes -10, and 180 stays 180. One turn at most is taken
// off, so larger inputs are not fully reduced.
float SignedAngle(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

// Holds each curve to four rules: exact ends, clamping outside 0 to 1, known values at two inner
// points, and no jump beside the ends. The second half then ties the in, out and in-out curves of
// a family to each other.
TEST(EasingCurves, ExactEndsAndShape) {
    struct Case {
        Ease ease;
        // Expected results at inputs 0.3 and 0.7. For the quadratic in curve these are 0.3 * 0.3 =
        // 0.09 and 0.7 * 0.7 = 0.49.
        float at03, at07;
    };
    // Values at 0.3 and 0.7 of the standard curve formulas.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.7f},
        {Ease::InSine, 0.1089935f, 0.5460095f},
        {Ease::OutSine, 0.4539905f, 0.8910065f},
        {Ease::InOutSine, 0.2061074f, 0.7938926f},
        {Ease::InQuad, 0.09f, 0.49f},
        {Ease::OutQuad, 0.51f, 0.91f},
        {Ease::InOutQuad, 0.18f, 0.82f},
        {Ease::InCubic, 0.027f, 0.343f},
        {Ease::OutCubic, 0.657f, 0.973f},
        {Ease::InOutCubic, 0.108f, 0.892f},
        {Ease::InQuart, 0.0081f, 0.2401f},
        {Ease::OutQuart, 0.7599f, 0.9919f},
        {Ease::InOutQuart, 0.0648f, 0.9352f},
        {Ease::InQuint, 0.00243f, 0.16807f},
        {Ease::OutQuint, 0.83193f, 0.99757f},
        {Ease::InOutQuint, 0.03888f, 0.96112f},
        {Ease::InExpo, 0.0078125f, 0.125f},
        {Ease::OutExpo, 0.875f, 0.9921875f},
        {Ease::InOutExpo, 0.03125f, 0.96875f},
        {Ease::InCirc, 0.0460608f, 0.2858572f},
        {Ease::OutCirc, 0.7141428f, 0.9539392f},
        {Ease::InOutCirc, 0.1f, 0.9f},
        {Ease::InBack, -0.0801995f, 0.0928677f},
        {Ease::OutBack, 0.9071323f, 1.0801995f},
        {Ease::InOutBack, -0.0788335f, 1.0788335f},
        {Ease::InElastic, -0.0039062f, 0.125f},
        {Ease::OutElastic, 0.875f, 1.0039062f},
        {Ease::InOutElastic, 0.0239389f, 0.9760611f},
        {Ease::InBounce, 0.069375f, 0.319375f},
        {Ease::OutBounce, 0.680625f, 0.930625f},
        {Ease::InOutBounce, 0.045f, 0.955f},
    };
    for (const Case& c : cases) {
        // The enum is printed as its number, which is what a failure message shows to tell the
        // curves apart.
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Compared without tolerance: a curve that returned 0.9999999 at 1 would leave a tween
        // just short of its target.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        // Input before the start or past the end is clamped, so it gives the end values and never
        // an extrapolated one.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.3f), c.at03, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.7f), c.at07, 1e-5);
        // No jump next to the ends (the circular curves are steep there).
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1e-4f), 0.0f, 0.02);
        // The circular in curve gives about 0.986 here, since it still lacks the square root of
        // 0.0002, about 0.014. That is why the tolerance is as wide as 0.02.
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f - 1e-4f), 1.0f, 0.02);
    }
    // Each out curve is its in curve turned half round; every in-out curve passes the middle.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        // Ten samples, from 0.05 to about 0.95. For the quadratic pair at 0.05 the in curve gives
        // 0.0025 and the out curve at 0.95 gives 0.9975, which add up to 1.
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
            EXPECT_NEAR(Easing::Evaluate(f[0], t) + Easing::Evaluate(f[1], 1.0f - t), 1.0f, 1e-5)
                << static_cast<int>(f[0]) << " at " << t;
        // The two halves of an in-out curve meet here, so a wrong scale or offset in either half
        // shows up as a value other than 0.5.
        EXPECT_NEAR(Easing::Evaluate(f[2], 0.5f), 0.5f, 1e-5) << static_cast<int>(f[2]);
    }
}

// Follows a one-second tween over its tenth and last frame. The bounce curve touches its end value
// before the time is up, so reaching the target value cannot by itself be what ends the tween.
TEST(TweenRun, EndsOnTheExactValueAndCompletesOnceInThatStep) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Box");
    engine::Transform* t = go->GetTransform();
    int completed = 0;
    // Filled inside the callback, so it shows whether the final value was written before
    // completion was reported or only afterwards.
    glm::vec3 seenAtCompletion(0.0f);
    Tween tween = Tweens::Scale(t, glm::vec3(4.0f), 1.0f).SetEase(Ease::OutBounce).OnComplete([&] {
        ++completed;
        seenAtCompletion = t->LocalScale();
    });
    // Nine of the ten frames: the tween must still be short of its target and alive.
    h.StepFrames(9, kTweenStep);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(t->LocalScale().x, 4.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsPlaying());
    // The tenth frame brings the elapsed time to one second. The last write, the callback and the
    // end of the handle must all fall in this one frame, although 0.1 has no exact binary form.
    h.StepFrames(1, kTweenStep);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seenAtCompletion, glm::vec3(4.0f));
    EXPECT_EQ(t->LocalScale(), glm::vec3(4.0f));
    EXPECT_FALSE(tween.IsActive());
    // Extra frames would expose a finished tween that is still being stepped and reports
    // completion again.
    h.StepFrames(5, kTweenStep);
    EXPECT_EQ(completed, 1);

    // Other value kinds land exactly too.
    glm::vec2 pos(3, -7);
    engine::Color colour = engine::Color::White();
    // The returned handle is dropped at once, and the tween must run to its end all the same.
    // Targets such as 0.3 and 0.1 are inexact in binary, so a final value put together from start
    // and difference could miss them by a rounding error.
    Tweens::To(
        go, [&] { return pos; }, [&](glm::vec2 v) { pos = v; }, glm::vec2(0.3f, 0.1f), 0.5f)
        .SetEase(Ease::InOutElastic);
    Tweens::To(
        go, [&] { return colour; }, [&](engine::Color c) { colour = c; },
        engine::Color(0.2f, 0.4f, 0.6f, 0.0f), 0.5f);
    // Half a second is five frames, and the sixth gives one frame to spare.
    h.StepFrames(6, kTweenStep);
    EXPECT_EQ(pos, glm::vec2(0.3f, 0.1f));
    EXPECT_EQ(colour, engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
}

// Covers both moments at which a tween can be created: between frames and inside a frame's Update.
// In either case the start value must be the one found at the first step, not the one at creation.
TEST(TweenRun, StartValueReadAtFirstStepInTheFrameAfterCreation) {
    testsupport::EngineHarness h;
    // Created before the first frame: that frame's Start sets the scale to 2, and the tween
    // runs from there.
    GameObject* grows = GameObject::Create("Grows");
    grows->AddComponent<GrowOnStart>();
    Tweens::Scale(grows->GetTransform(), glm::vec3(4.0f), 1.0f).SetEase(Ease::Linear);
    h.StepFrames(1, kTweenStep);
    // One tenth of the way from 2 to 4 is 2.2. A start value read at creation, when the scale was
    // still 1, would have given 1.3.
    EXPECT_NEAR(grows->GetTransform()->LocalScale().x, 2.2f, 1e-5);

    // Created in an Update: untouched in that frame, moving from the next.
    GameObject* go = GameObject::Create("Starter");
    auto* starter = go->AddComponent<TweenInUpdate>();
    // In this frame the component's Update creates the tween, which must wait for the next frame
    // before it takes its first step.
    h.StepFrames(1, kTweenStep);
    ASSERT_TRUE(starter->tween.IsActive());
    // Waiting for the first step counts as active but not yet as playing.
    EXPECT_FALSE(starter->tween.IsPlaying());
    EXPECT_EQ(go->GetTransform()->LocalScale(), glm::vec3(1.0f));
    go->GetTransform()->SetLocalScale(glm::vec3(2.0f));  // changed before the first step
    h.StepFrames(1, kTweenStep);
    EXPECT_TRUE(starter->tween.IsPlaying());
    // One tenth of the way from 2 to 3. Starting from the scale of 1 at creation would have given
    // 1.2.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 2.1f, 1e-5);
}

// One counter is shared by the tweens with callbacks and is never reset, so each expected count
// includes the completions before it: 0 after the plain kill, then 1, then 2 to the end.
TEST(TweenKill, KillStopsCallbacksKillCompleteCompletesOnce) {
    testsupport::EngineHarness h;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float va = 0, vb = 0, vc = 0, vd = 0;
    int calls = 0;
    Tween ta = FloatTo(a, va, 10, 1).OnComplete([&] { ++calls; });
    h.StepFrames(3, kTweenStep);
    // A plain kill writes nothing more and skips the callback, so the value stays at the 3 that
    // three frames had reached.
    ta.Kill();
    EXPECT_FALSE(ta.IsActive());
    h.StepFrames(10, kTweenStep);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(va, 3.0f, 1e-4);  // stays where it was

    Tween tb = FloatTo(a, vb, 10, 1).OnComplete([&] { ++calls; });
    h.StepFrames(2, kTweenStep);
    // With true the tween jumps to its end value and fires the callback within the call, with no
    // frame needed.
    tb.Kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(vb, 10.0f);
    // A second kill on the ended handle must do nothing, or the counter would reach 2.
    tb.Kill(true);
    h.StepFrames(10, kTweenStep);
    EXPECT_EQ(calls, 1);

    // Killing with completion before the first step still reads the start and lands at the end.
    vc = 4;
    Tween tc = FloatTo(a, vc, 8, 1).SetLoops(2, LoopType::Incremental);
    // The tween has not stepped yet, so the call itself must read the start value of 4. Each
    // incremental loop adds 8 - 4 = 4, and two loops end at 12.
    tc.Kill(true);
    EXPECT_EQ(vc, 12.0f);

    // An endless tween killed with completion ends at the end of its current loop.
    Tween td = FloatTo(a, vd, 10, 1).SetLoops(-1).OnComplete([&] { ++calls; });
    // One and a half loops in, so the tween is halfway through its second run. With no final loop
    // to jump to, the end of the current run, 10, is used, and the callback fires although the
    // loops have no end.
    h.StepFrames(15, kTweenStep);
    td.Kill(true);
    EXPECT_EQ(vd, 10.0f);
    EXPECT_EQ(calls, 2);

    // By owner: every tween of that object, and only those.
    float x = 0, y = 0, z = 0;
    Tween t1 = FloatTo(a, x, 1, 1).OnComplete([&] { ++calls; });
    Tween t2 = FloatTo(a, y, 1, 1).OnComplete([&] { ++calls; });
    Tween t3 = FloatTo(b, z, 1, 1);
    h.StepFrames(1, kTweenStep);
    // The return value is the number of tweens ended. Their callbacks stay silent, as the
    // unchanged count of 2 confirms below.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(t1.IsActive() || t2.IsActive());
    EXPECT_TRUE(t3.IsActive());
    // The tween of the other object survived the call above and is now completed, so its value
    // lands on 1 exactly.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(calls, 2);
    // Killed tweens leave the module at once: no frame has been stepped since the last kill.
    EXPECT_EQ(h.GetEngine().GetModule<engine::TweenModule>()->ActiveCount(), 0u);

    Tween empty;  // an empty handle takes every call
    // The setters must return something chainable even when there is no tween behind the handle,
    // so callers need no check before using it.
    empty.SetEase(Ease::InQuad).SetLoops(3).SetDelay(1).SetUpdate(true).Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

// Steps tweens to frames just before, just after and at the end of their loops, where an
// off-by-one in the loop count or direction would show.
TEST(TweenLoops, ValuesAroundLoopBoundaries) {
    struct Case {
        LoopType type;
        int loops;
        // Expected results follow from this count. At frame 11 the second loop is 0.1 s old:
        // Restart reads 1, Yoyo runs backwards and reads 9, and Incremental adds to the finished
        // loop and reads 11. Two Yoyo loops end back at 0.
        int frames;  // of 0.1 s; each loop is 1 s from 0 to 10
        float value;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 9, 9.0f},        {LoopType::Restart, 3, 11, 1.0f},
        {LoopType::Restart, 3, 29, 9.0f},       {LoopType::Restart, 3, 30, 10.0f},
        {LoopType::Yoyo, 3, 11, 9.0f},          {LoopType::Yoyo, 3, 19, 1.0f},
        {LoopType::Yoyo, 3, 21, 1.0f},          {LoopType::Yoyo, 3, 30, 10.0f},
        {LoopType::Yoyo, 2, 20, 0.0f},          {LoopType::Incremental, 3, 11, 11.0f},
        {LoopType::Incremental, 3, 21, 21.0f},  {LoopType::Incremental, 3, 30, 30.0f},
        {LoopType::Incremental, -1, 55, 55.0f}, {LoopType::Restart, -1, 55, 5.0f},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so an endless tween from one case cannot step in the next,
        // where its captured float no longer exists.
        testsupport::EngineHarness h;
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " x" << c.loops << " after " << c.frames);
        float v = 0;
        int completed = 0;
        Tween t = FloatTo(GameObject::Create("Owner"), v, 10, 1)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        h.StepFrames(c.frames, kTweenStep);
        EXPECT_NEAR(v, c.value, 1e-4);
        // A loop is ten frames, so three loops end at frame 30. A loop count of -1 never ends,
        // whatever the frame.
        const bool ended = c.loops > 0 && c.frames >= c.loops * 10;
        EXPECT_EQ(completed, ended ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !ended);
        if (ended) {
            EXPECT_EQ(v, c.value);  // exactly
            // Stepping on after the end must neither restart the tween nor repeat the callback.
            h.StepFrames(5, kTweenStep);
            EXPECT_EQ(completed, 1);
        }
    }
}

// The delay of 0.5 s is five frames, and the one-second motion takes ten more, so the tween ends
// in frame 15.
TEST(TweenTiming, DelayThenStartFromTheValueAtItsEnd) {
    testsupport::EngineHarness h;
    float v = 0;
    int completed = 0;
    Tween t = FloatTo(GameObject::Create("Owner"), v, 10, 1).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    h.StepFrames(3, kTweenStep);
    EXPECT_FALSE(t.IsPlaying());
    v = 3;  // changed during the delay
    // Frame four is still within the delay. The value must be exactly what was set by hand, as a
    // waiting tween writes nothing.
    h.StepFrames(1, kTweenStep);
    EXPECT_EQ(v, 3.0f);
    h.StepFrames(6, kTweenStep);  // 0.5 s into the motion
    EXPECT_TRUE(t.IsPlaying());
    // Ten frames are 1.0 s, less the delay of 0.5 s. Halfway from 3 to 10 is 6.5, while a start
    // value of 0 would have given 5.
    EXPECT_NEAR(v, 6.5f, 1e-4);
    // Frame 14, one frame before the end.
    h.StepFrames(4, kTweenStep);
    EXPECT_EQ(completed, 0);
    h.StepFrames(1, kTweenStep);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(v, 10.0f);
}

// Runs two equal tweens side by side, one on the scaled clock and one switched to the unscaled
// clock, and then changes the time scale under both.
TEST(TweenTiming, ScaledClockByDefaultUnscaledOnRequest) {
    testsupport::EngineHarness h;
    GameObject* owner = GameObject::Create("Owner");
    float scaled = 0, unscaled = 0;
    Tween ts = FloatTo(owner, scaled, 10, 1);
    Tween tu = FloatTo(owner, unscaled, 10, 1).SetUpdate(true);
    // At scale 0 the scaled clock stands still, so its tween must hold its value while the other
    // one moves at full speed.
    engine::Time::SetTimeScale(0.0f);
    h.StepFrames(5, kTweenStep);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-4);
    h.StepFrames(5, kTweenStep);
    EXPECT_FALSE(tu.IsActive());
    EXPECT_TRUE(ts.IsActive());
    engine::Time::SetTimeScale(2.0f);
    // At scale 2 each frame counts 0.2 s on the scaled clock. Four frames make 0.8 s, which is 8
    // of 10, and the fifth reaches the end.
    h.StepFrames(4, kTweenStep);
    EXPECT_NEAR(scaled, 8.0f, 1e-4);
    h.StepFrames(1, kTweenStep);
    EXPECT_FALSE(ts.IsActive());
    EXPECT_EQ(scaled, 10.0f);
}

// Both kinds of tween on the object, the scale and the shake, must end with it and without
// reporting completion.
TEST(TweenOwner, DestroyedOwnerStopsQuietly) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("Doomed");
    int completed = 0;
    Tween scale =
        Tweens::Scale(go->GetTransform(), glm::vec3(5.0f), 1.0f).OnComplete([&] { ++completed; });
    Tween shake = Tweens::ShakeRotation(go->GetTransform(), 1.0f, glm::vec3(0, 0, 30));
    h.StepFrames(3, kTweenStep);
    engine::Object::Destroy(go);
    h.StepFrames(1, kTweenStep);  // still there during the frame of the call
    EXPECT_FALSE(scale.IsActive());
    scale.Kill(true);  // no callback, no touching the destroyed transform
    // The tweens had 0.7 s left, so 15 frames would be enough to finish them, had they merely been
    // held up.
    h.StepFrames(15, kTweenStep);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(shake.IsActive());
    // Ended tweens must also be released by the module, not just reported as inactive by their
    // handles.
    EXPECT_EQ(h.GetEngine().GetModule<engine::TweenModule>()->ActiveCount(), 0u);
}

TEST(TweenOrder, NewerTweenOnTheSameValueWritesLast) {
    // Run with both directions, so the winner cannot be explained by its value being the larger or
    // the smaller one.
    for (const bool upFirst : {true, false}) {
        testsupport::EngineHarness h;
        GameObject* owner = GameObject::Create("Owner");
        float v = 0;
        std::vector<int> writers;
        auto make = [&](int id, float to) {
            Tweens::To<float>(
                owner, [&] { return v; },
                [&, id](float x) {
                    // The id is captured by copy because it is a parameter of the enclosing lambda
                    // and is gone by the time a frame runs. The float and the list belong to the
                    // loop body and live through the stepping, so references to them are fine.
                    v = x;
                    writers.push_back(id);
                },
                to, 1.0f);
        };
        make(1, upFirst ? 10.0f : -10.0f);
        make(2, upFirst ? -10.0f : 10.0f);
        h.StepFrames(10, kTweenStep);
        // Two writes in each of ten frames. This stops the test on a wrong count, because the loop
        // below reads the entries in pairs.
        ASSERT_EQ(writers.size(), 20u);
        for (std::size_t i = 0; i < writers.size(); i += 2) {
            EXPECT_EQ(writers[i], 1);
            EXPECT_EQ(writers[i + 1], 2);
        }
        // Both tweens end in the same frame, and the newer one's target must be what remains.
        EXPECT_EQ(v, upFirst ? -10.0f : 10.0f);
    }
}

// A shake is random, so its single values cannot be listed. The test checks their bounds, their
// return to the start and whether a seed repeats them.
TEST(TweenShake, SeededSwingsOnTheStrongAxisBackToTheStart) {
    auto run = [](std::uint32_t seed) {
        testsupport::EngineHarness h;
        // Set before the shake is made, so that the whole swing depends on this seed.
        Tweens::SetRandomSeed(seed);
        GameObject* go = GameObject::Create("Shield");
        engine::Transform* t = go->GetTransform();
        t->SetLocalEulerAngles({0, 0, 10});
        // Saved to compare with the pose after the shake. The start is turned by 10 degrees, so a
        // shake that returned to zero rotation instead would be noticed.
        const glm::quat start = t->LocalRotation();
        Tween shake = Tweens::ShakeRotation(t, 2.0f, glm::vec3(0, 0, 30), 5, 90.0f, true);
        std::vector<float> z;
        float largest = 0;
        // Nineteen of the twenty frames of a two-second shake. The last one is checked on its own,
        // since it must restore the start.
        for (int i = 0; i < 19; ++i) {
            h.StepFrames(1, kTweenStep);
            const glm::vec3 e = t->LocalEulerAngles();
            EXPECT_NEAR(SignedAngle(e.x), 0.0f, 1e-3);
            EXPECT_NEAR(SignedAngle(e.y), 0.0f, 1e-3);
            const float offset = SignedAngle(e.z) - 10.0f;
            // The swing is measured from the starting 10 degrees and may not exceed the strength
            // of 30. The small extra allows for rounding in the conversion to Euler angles.
            EXPECT_LE(std::abs(offset), 30.0f + 1e-3f);
            largest = std::max(largest, std::abs(offset));
            z.push_back(e.z);
        }
        // Without this, a shake that never moved would pass the bounds above.
        EXPECT_GT(largest, 10.0f);
        h.StepFrames(1, kTweenStep);
        EXPECT_FALSE(shake.IsActive());
        // The dot product of two unit quaternions is 1 when they are the same rotation with the
        // same sign.
        EXPECT_NEAR(glm::dot(t->LocalRotation(), start), 1.0f, 1e-6);
        return z;
    };
    // Equal seeds must repeat every one of the 19 angles exactly, even though each run has an
    // engine of its own. A different seed must change at least one.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));

    // Endless incremental loops keep shaking and pass through the start at each loop's end.
    testsupport::EngineHarness h;
    engine::Transform* t = GameObject::Create("Shield")->GetTransform();
    Tween shake = Tweens::ShakeRotation(t, 2.0f, glm::vec3(0, 0, 30), 5, 90.0f, true)
                      .SetLoops(-1, LoopType::Incremental);
    // Six seconds are exactly three loops of two seconds, which is a moment when the shake passes
    // through its start.
    h.StepFrames(60, kTweenStep);
    EXPECT_TRUE(shake.IsActive());
    EXPECT_NEAR(SignedAngle(t->LocalEulerAngles().z), 0.0f, 1e-3);
    // Half a second into the fourth loop the object must be away from its start again, which shows
    // that the swings do not die out after the first loop.
    h.StepFrames(5, kTweenStep);
    EXPECT_GT(std::abs(SignedAngle(t->LocalEulerAngles().z)), 1.0f);
}

// Moves a widget from y = -200 to y = 120 in five frames and expects the anchored position to land
// exactly.
TEST(TweenRun, AnchoredPositionMoveLandsOnTheTargetAndKeepsTheWidgetLaidOut) {
    testsupport::EngineHarness h;
    using engine::RectLayout;
    using engine::WidgetBuilder;
    using enginetest::RT;
    engine::GameObject* canvas = WidgetBuilder::CreateCanvas();
    engine::GameObject* panel =
        WidgetBuilder::CreateRect(canvas, "Panel", RectLayout::At({0, -200}, {300, 100}));
    engine::RectTransform* rt = RT(panel);
    int completed = 0;
    Tweens::AnchorPos(rt, {0, 120}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    // After four frames the overshooting curve is already past 120, so only the lower bound is
    // checked here.
    h.StepFrames(4, kTweenStep);
    EXPECT_GT(rt->AnchoredPosition().y, -200.0f);
    EXPECT_EQ(completed, 0);
    h.StepFrames(1, kTweenStep);
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, 120));
    EXPECT_EQ(completed, 1);
    engine::Object::Destroy(panel);
    // Runs a frame after the widget is gone, when its finished tween must have nothing left to do.
    h.StepFrames(1, kTweenStep);
    // A null target is accepted and gives a handle that is not active.
    EXPECT_FALSE(Tweens::AnchorPos(nullptr, {0, 0}, 1.0f).IsActive());
}
