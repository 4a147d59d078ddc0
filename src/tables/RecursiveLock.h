#pragma once

#include <atomic>
#include <thread>

/// A lock that the thread holding it may take again, for short sections that are almost never
/// contended: the managers' accessors, asked for on every frame path of the game's one thread.
/// Taken and given back uncontended it costs a few atomic operations instead of two calls into
/// the system's recursive mutex. Another thread waits (yielding) until the holder has given it
/// back as many times as it took it. Meets the standard Lockable needs of std::lock_guard.
class RecursiveLock {
public:
    void lock() {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread ever stores its own id, so reading it back here needs no ordering.
        if (owner_.load(std::memory_order_relaxed) == self) {
            ++depth_;
            return;
        }
        std::thread::id free;
        while (!owner_.compare_exchange_weak(free, self, std::memory_order_acquire,
                                             std::memory_order_relaxed)) {
            free = std::thread::id();
            std::this_thread::yield();
        }
        depth_ = 1;
    }
    void unlock() {
        if (--depth_ == 0)
            owner_.store(std::thread::id(), std::memory_order_release);
    }

private:
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;  // read and written by the holder only
};
