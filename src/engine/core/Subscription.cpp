/*
 * Ties a listener's removal to the life of a movable object, with Reset as the one path that
 * destruction and move assignment share.
 */
#include "engine/core/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(std::weak_ptr<void> eventState, Remove remove, std::uint64_t listenerId)
    : eventState_(std::move(eventState)), remove_(remove), listenerId_(listenerId) {}

Subscription::Subscription(Subscription&& other) noexcept
    : eventState_(std::move(other.eventState_)),
      remove_(std::exchange(other.remove_, nullptr)),
      listenerId_(std::exchange(other.listenerId_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the listener held so far; overwriting the fields alone would leave it on the event.
        Reset();
        eventState_ = std::move(other.eventState_);
        remove_ = std::exchange(other.remove_, nullptr);
        listenerId_ = std::exchange(other.listenerId_, 0);
    }
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() {
    if (remove_) {
        // The lock keeps the event's state alive until the removal returns.
        if (std::shared_ptr<void> state = eventState_.lock())
            remove_(state.get(), listenerId_);
    }
    eventState_.reset();
    remove_ = nullptr;
    listenerId_ = 0;
}

}  // namespace engine
