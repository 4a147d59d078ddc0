#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Easing.h"

namespace engine {

class TweenCore;

// How a tween with several loops runs each one after the first.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // alternately backwards (the curve mirrored in time) and forwards
    Incremental,  // from where the last loop ended, by the same change
};

// A handle to a running tween (see Tweens for the ways to start one). Settings chain:
//   Tweens::Scale(t, {4, 4, 4}, 2).SetEase(Ease::OutBounce).OnComplete([] { ... });
// An empty or finished handle accepts every call and does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // `loops` runs (-1 or any negative count: for ever); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds (on the tween's clock) before it starts; the start value is read when it ends.
    Tween& SetDelay(float seconds);
    // true: the real clock, unaffected by the time scale; false (the default): the scaled one.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween. With `complete` it first jumps to its end value (for endless loops: the
    // end of the current loop) and runs the completion callback, once; otherwise the value stays
    // where it is and no callback runs.
    void Kill(bool complete = false);

    // Until it completes, is killed or its owner is destroyed.
    bool IsActive() const;
    // Active and moving its value: its first step has run and its delay is over.
    bool IsPlaying() const;

private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
