#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "tables/RecursiveLock.h"

// Threads that each take the lock, and take it again inside, many times over: every increment
// of the shared count happens inside the lock, nested takes do not release it early, and the
// holder's own nested takes never wait.
TEST(RecursiveLock, NestedTakesHoldItUntilTheLastGiveBack) {
    RecursiveLock lock;
    long count = 0;
    long insideNested = 0;
    constexpr int kRounds = 20000;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            std::lock_guard<RecursiveLock> outer(lock);
            const long before = count;
            {
                std::lock_guard<RecursiveLock> inner(lock);
                ++insideNested;
            }
            // Still held after the nested give-back: nobody else moved the count.
            count = before + 1;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(count, 4L * kRounds);
    EXPECT_EQ(insideNested, 4L * kRounds);
}
