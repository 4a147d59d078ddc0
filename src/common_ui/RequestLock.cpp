/*
 * Keeps the held flag and a hold counter in one shared state, which copies of the lock and a
 * pending release callback both reach.
 */
#include "common_ui/RequestLock.h"

#include "state/RereadsInFlight.h"

RequestLock::RequestLock() : state_(std::make_shared<State>()) {}

bool RequestLock::TryHold() {
    if (state_->held) {
        return false;
    }
    state_->held = true;
    ++state_->hold;
    return true;
}

bool RequestLock::IsHeld() const {
    return state_->held;
}

void RequestLock::Release() {
    if (!state_->held) {
        return;
    }
    // The callback holds the state weakly, so it does nothing once the last copy is gone. The hold
    // number ties it to this tap: a release from hold 1 that runs during hold 2 changes nothing.
    std::weak_ptr<State> weak = state_;
    const unsigned hold = state_->hold;
    RereadsInFlight::WhenAnswered([weak, hold] {
        if (auto state = weak.lock(); state && state->hold == hold) {
            state->held = false;
        }
    });
}

void RequestLock::ReleaseNow() {
    state_->held = false;
}
