/*
 * Keeps the list of tweens and moves them on once per frame. Add appends, Advance steps and then
 * removes those that have ended, and KillOwner only marks tweens as ended, leaving their removal
 * to the next Advance. Removal waits until the stepping loop is over, so indices stay valid while
 * callbacks append.
 */
#include "engine/anim/TweenModule.h"

#include <algorithm>

#include "engine/anim/TweenCore.h"
#include "engine/core/Time.h"

namespace engine {

void TweenModule::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenModule::Advance() {
    const std::int64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // By index and by copy: completion callbacks may start tweens (they wait for next frame).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->IsActive() || t->createdFrame == frame)
            continue;
        t->Step(t->unscaledTime ? unscaled : scaled);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        if (t->OwnerDestroyed())
            t->Drop();
        return !t->IsActive();
    });
}

int TweenModule::KillOwner(const Object* owner, bool complete) {
    if (!owner)
        return 0;
    int killed = 0;
    // The size is read again on each pass, so a tween that a completion callback starts for the
    // same owner is killed too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->IsActive() && t->owner.Get() == owner) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenModule::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return t->IsActive(); }));
}

float TweenModule::NextRandom() {
    // Dropping 8 of the 32 random bits leaves 24, which a float holds exactly; the largest result
    // is 16777215/16777216, so rounding cannot reach 1.
    return static_cast<float>(random_() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
