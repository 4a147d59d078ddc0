/*
 * Passes the settings and queries of a tween handle on to the core it shares. Setters write
 * straight into the core, so a change made while the tween runs counts from its next step.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_)
        core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Zero must not reach the core: Step would complete at once with a last loop of -1, which
        // for Yoyo means the start value.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_)
        core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_)
        core_->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_)
        core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_)
        core_->Kill(complete);
}

bool Tween::IsActive() const {
    return core_ && core_->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && core_->HasStarted();
}

}  // namespace engine
