/*
 * Carries one tween from its delay through its loops to completion. Step spends time on the delay
 * first, calls Begin once, and then either applies the curve at the elapsed time or completes.
 * Kill can end the tween early and shares Complete with Step, so both write the final value before
 * the callback runs.
 */
#include "engine/anim/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenCore::Step(float seconds) {
    if (!IsActive())
        return;
    double left = std::max(0.0f, seconds);
    if (!started_) {
        const double wait = std::max(0.0, static_cast<double>(delay) - delayElapsed_);
        // With a delay of 0.5 and steps of 0.2, two steps only wait; the third needs 0.1 and
        // carries the other 0.1 into the motion.
        if (left < wait) {
            delayElapsed_ += left;
            return;
        }
        left -= wait;
        delayElapsed_ = delay;
        started_ = true;
        Begin();
    }
    elapsed_ += left;
    // A finite tween of zero duration passes this test on its first step after the delay, so
    // ApplyAt meets a zero duration only for endless loops.
    if (loops >= 0 && elapsed_ >= static_cast<double>(duration) * loops) {
        Complete(loops - 1);
        return;
    }
    ApplyAt(elapsed_);
}

void TweenCore::ApplyAt(double elapsed) {
    if (duration <= 0.0f) {
        ApplyLoopEnd(0);
        return;
    }
    // With a duration of 2 and 2.5 elapsed, cycles is 1.25: loop 1 at position 0.25, which Yoyo
    // mirrors to 0.75.
    const double cycles = elapsed / duration;
    const double loop = std::floor(cycles);
    float position = static_cast<float>(cycles - loop);
    const bool odd = std::fmod(loop, 2.0) != 0.0;
    if (loopType == LoopType::Yoyo && odd)
        position = 1.0f - position;
    Apply(Easing::Evaluate(ease, position), loopType == LoopType::Incremental ? loop : 0.0);
}

void TweenCore::ApplyLoopEnd(std::int64_t loopIndex) {
    switch (loopType) {
        case LoopType::Restart:
            Apply(1.0f, 0.0);
            break;
        case LoopType::Yoyo:
            // Even loops run forwards and end at 1, odd ones run backwards and end at 0, so two
            // Yoyo loops finish on the start value.
            Apply(loopIndex % 2 == 0 ? 1.0f : 0.0f, 0.0);
            break;
        case LoopType::Incremental:
            Apply(1.0f, static_cast<double>(loopIndex));
            break;
    }
}

void TweenCore::Complete(std::int64_t lastLoop) {
    ApplyLoopEnd(lastLoop);
    active_ = false;
    // Moved out first, so the callback runs once even if it touches this tween.
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback)
        callback();
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) {
        active_ = false;
        return;
    }
    if (!complete) {
        active_ = false;
        return;
    }
    // A tween killed during its delay has not read its start value, which the end of a Yoyo or
    // Incremental run depends on.
    if (!started_) {
        started_ = true;
        Begin();
    }
    std::int64_t last = loops - 1;
    if (loops < 0)
        last = duration > 0.0f ? static_cast<std::int64_t>(std::floor(elapsed_ / duration)) : 0;
    Complete(last);
}

}  // namespace engine
