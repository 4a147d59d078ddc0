#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

/// An ordered list of handlers that are called together. Adding returns a token and removing
/// takes it, so a subscriber removes exactly what it added, even when it added the same handler
/// twice or another subscriber holds an equal one.
///
/// Snapshot() hands out the handlers present at that moment as one callable: later adds and
/// removes, including those made by a handler while the snapshot runs, do not change whom it
/// calls. A handler added with an owner is skipped once the owner has been destroyed, so a
/// screen that is gone is never called back. Main thread only.
template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    /// Names one subscription; 0 names none.
    using Token = std::uint64_t;

    /// Adds the handler after the present ones and returns its token. An empty handler takes a
    /// place (and a token) but calls nothing.
    Token Add(Handler handler) { return Add(std::move(handler), engine::Ref<engine::Object>()); }
    /// The same, for a handler that must not outlive `owner`.
    Token Add(Handler handler, engine::Ref<engine::Object> owner) {
        const Token token = ++lastToken_;
        const bool owned = static_cast<bool>(owner);
        entries_.push_back(Entry{token, std::make_shared<const Handler>(std::move(handler)),
                                 std::move(owner), owned});
        return token;
    }

    /// Removes the subscription of the token; false when it is not (or no longer) present.
    bool Remove(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    /// The number of subscriptions present.
    std::size_t Count() const { return entries_.size(); }

    /// One callable that calls, in the order they were added, the handlers present now.
    Handler Snapshot() const {
        return [entries = entries_](Args... args) {
            for (const Entry& entry : entries) {
                if (entry.owned && !entry.owner) {
                    continue;
                }
                if (*entry.handler) {
                    (*entry.handler)(args...);
                }
            }
        };
    }

    /// Calls the handlers present now, as Snapshot() would.
    void Invoke(Args... args) const { Snapshot()(args...); }

private:
    struct Entry {
        Token token = 0;
        std::shared_ptr<const Handler> handler;
        engine::Ref<engine::Object> owner;
        bool owned = false;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};
