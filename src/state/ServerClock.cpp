#include "state/ServerClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

double RealClock() {
    return engine::Engine::HasCurrent() ? engine::Time::UnscaledTime() : 0.0;
}

}  // namespace

void ServerClock::Set(platform::DateTime serverTime) {
    syncedTime_ = serverTime;
    syncedAt_ = RealClock();
}

platform::DateTime ServerClock::Now() const {
    if (!engine::Engine::HasCurrent()) {
        return syncedTime_;
    }
    // The real clock only grows, but a clock set under an earlier engine may read ahead of it.
    const double elapsed = std::max(0.0, RealClock() - syncedAt_);
    return syncedTime_.AddTicks(static_cast<std::int64_t>(std::llround(elapsed * 1e7)));
}
