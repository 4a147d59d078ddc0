#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A listener's place on an event (Event::Subscribe) that removes the listener when it ends:
/// when the subscription is destroyed, reset or assigned another. Ending it after the event has
/// gone does nothing, so a subscription may outlive its event and the other way round. Move-only.
class Subscription {
public:
    using Remove = void (*)(void* eventState, std::uint64_t listenerId);

    Subscription() = default;
    /// Used by Event::Subscribe.
    Subscription(std::weak_ptr<void> eventState, Remove remove, std::uint64_t listenerId);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    /// Removes the listener now (nothing when it or its event is already gone).
    void Reset();

private:
    std::weak_ptr<void> eventState_;
    Remove remove_ = nullptr;
    std::uint64_t listenerId_ = 0;
};

}  // namespace engine
