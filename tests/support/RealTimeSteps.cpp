/*
 * Two polling loops measured on the steady clock, which changes to the system time do not disturb;
 * only the first advances the harness between checks.
 */
#include "support/RealTimeSteps.h"

#include <thread>

namespace testsupport {

bool StepUntilRealTime(EngineHarness& harness, const std::function<bool()>& predicate,
                       std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!predicate()) {
        // The predicate is tested before the deadline, so a condition that already holds succeeds
        // even with a limit of zero.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        harness.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool WaitUntilRealTime(const std::function<bool()>& predicate, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
