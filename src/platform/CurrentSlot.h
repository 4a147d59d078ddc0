#pragma once

#include <memory>
#include <utility>

namespace platform {

/// The process-wide instance of a replaceable service (the SDK stand-ins): a default made on
/// first use (a `Default`, for an interface whose working stand-in is a subclass), which tests
/// replace or renew. One slot per type for the whole program.
template <class T, class Default = T>
class CurrentSlot {
public:
    /// The current instance, a default when none was set.
    static T& Get() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<Default>();
        }
        return *slot;
    }
    /// Makes `instance` current; nullptr means a default at the next Get.
    static void Set(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
    /// Replaces the current instance by a fresh default T.
    static void Reset() { Slot() = std::make_unique<Default>(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace platform
