#pragma once

#include <chrono>
#include <functional>

#include "support/EngineHarness.h"

namespace testsupport {

/// Steps frames of `harness` until the predicate holds, pausing a millisecond of real time
/// between frames so that real sockets can move; false when `limit` of real time ran out. Only
/// for tests that talk to a real server.
bool StepUntilRealTime(EngineHarness& harness, const std::function<bool()>& predicate,
                       std::chrono::milliseconds limit = std::chrono::seconds(10));

/// Waits, a millisecond of real time at a time, until the predicate holds (set by another
/// thread: a server's or a client's I/O thread); false when `limit` ran out. Only for tests that
/// talk to a real server.
bool WaitUntilRealTime(const std::function<bool()>& predicate,
                       std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testsupport
