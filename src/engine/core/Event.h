#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// A list of listeners, invoked in the order they were added. AddListener returns an id that
// removes that listener again; Subscribe returns a Subscription that removes it when it ends.
// Listeners added or removed while the event is being invoked take effect from the next
// invocation (removed ones are not called again). Copying an event copies its listeners (the
// copy's are not reached by the original's subscriptions); moving keeps them and their
// subscriptions.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event& other)
        : state_(other.state_ ? std::make_shared<State>(*other.state_) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other)
            state_ = other.state_ ? std::make_shared<State>(*other.state_) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Id AddListener(Listener listener) {
        State& s = Get();
        Id id = ++s.lastId;
        s.entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    /// Adds a listener for as long as the returned subscription lives.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const Id id = AddListener(std::move(listener));
        return Subscription(std::weak_ptr<void>(state_), &RemoveFrom, id);
    }
    void RemoveListener(Id id) {
        if (state_)
            RemoveFrom(state_.get(), id);
    }
    void RemoveAllListeners() {
        if (state_)
            state_->entries.clear();
    }
    std::size_t ListenerCount() const { return state_ ? state_->entries.size() : 0; }

    void Invoke(Args... args) const {
        if (!state_)
            return;
        // The state is held for the call: a listener may end the event's owner.
        const std::shared_ptr<State> state = state_;
        auto snapshot = state->entries;
        for (const auto& e : snapshot) {
            if (state->Contains(e.id))
                (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    struct State {
        std::vector<Entry> entries;
        Id lastId = 0;
        bool Contains(Id id) const {
            for (const auto& e : entries)
                if (e.id == id)
                    return true;
            return false;
        }
    };
    static void RemoveFrom(void* state, Id id) {
        std::erase_if(static_cast<State*>(state)->entries,
                      [id](const Entry& e) { return e.id == id; });
    }
    State& Get() {
        if (!state_)
            state_ = std::make_shared<State>();
        return *state_;
    }
    // Shared with the subscriptions (weakly), so they can tell that the event has gone.
    std::shared_ptr<State> state_;
};

}  // namespace engine
