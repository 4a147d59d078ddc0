#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners, invoked in the order they were added. AddListener returns an id that
// removes that listener again. Listeners added or removed while the event is being invoked
// take effect from the next invocation (removed ones are not called again).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener listener) {
        Id id = ++lastId_;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (Contains(e.id))
                (*e.fn)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(Id id) const {
        for (const auto& e : entries_)
            if (e.id == id)
                return true;
        return false;
    }
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace engine
