/*
 * Counts the answers a tap still waits for, in a state shared by all copies; zero means free, and
 * Free re-enables the button.
 */
#include "common_ui/PressLock.h"

#include "state/RereadsInFlight.h"

PressLock::PressLock() : state_(std::make_shared<State>()) {}

bool PressLock::Take(engine::Button* button) {
    if (state_->waiting > 0)
        return false;
    state_->waiting = 1;
    ++state_->hold;
    state_->button = engine::Ref<engine::Button>(button);
    if (button)
        button->interactable = false;
    return true;
}

void PressLock::Await(int n) {
    // Must run before the last Answered: Take gives 1, Await(1) makes 2, and two answers bring it
    // to 0.
    if (state_->waiting > 0 && n > 0)
        state_->waiting += n;
}

void PressLock::Answered() {
    if (state_->waiting > 0 && --state_->waiting == 0)
        Free(*state_);
}

void PressLock::Release() {
    if (state_->waiting > 0)
        Free(*state_);
}

void PressLock::ReleaseAfterRereads() {
    if (state_->waiting == 0)
        return;
    std::weak_ptr<State> weak = state_;
    const unsigned hold = state_->hold;
    RereadsInFlight::WhenAnswered([weak, hold] {
        // The weak pointer lets the state die while the callback waits, and the hold number
        // rejects a newer tap's hold.
        if (auto state = weak.lock(); state && state->hold == hold && state->waiting > 0)
            Free(*state);
    });
}

void PressLock::Free(State& state) {
    state.waiting = 0;
    if (state.button)
        state.button->interactable = true;
    state.button = {};
}
