#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"

namespace engine {

// The timing of one tween: delay, duration, loops, easing, completion. Subclasses read the
// start value (Begin) and write the value for an eased progress (Apply). The tween module steps
// tweens in creation order, from the frame after their creation.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // The tween ends quietly once this object is destroyed (none: it runs to its end).
    Ref<Object> owner;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool unscaledTime = false;
    std::function<void()> onComplete;
    std::int64_t createdFrame = 0;

    bool IsActive() const { return active_ && !owner.IsDestroyed(); }
    bool HasStarted() const { return started_; }
    bool OwnerDestroyed() const { return owner.IsDestroyed(); }

    // Moves the tween on by `seconds` of its clock: the delay first, then the start value is
    // read, then the value follows the curve; the step that reaches the end writes the exact
    // end value and runs the completion callback.
    void Step(float seconds);
    void Kill(bool complete);
    // Ends without touching the value or running the callback.
    void Drop() { active_ = false; }

protected:
    virtual void Begin() = 0;
    // `eased` is the eased progress of the current loop; `increments` the number of whole
    // changes to add first (incremental loops).
    virtual void Apply(float eased, double increments) = 0;

private:
    void ApplyAt(double elapsed);
    void ApplyLoopEnd(std::int64_t loopIndex);
    void Complete(std::int64_t lastLoop);

    bool active_ = true;
    bool started_ = false;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace engine
