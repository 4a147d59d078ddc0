#pragma once

#include <memory>
#include <utility>

namespace platform {

/// The process-wide instance of a replaceable service (the SDK stand-ins): a default T made on
/// first use, which tests replace or renew. One slot per type for the whole program.
template <class T>
class CurrentSlot {
public:
    /// The current instance, a default T when none was set.
    static T& Get() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
        }
        return *slot;
    }
    /// Makes `instance` current; nullptr means a default T at the next Get.
    static void Set(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
    /// Replaces the current instance by a fresh default T.
    static void Reset() { Slot() = std::make_unique<T>(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace platform
