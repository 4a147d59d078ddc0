#pragma once

#include "platform/DateTime.h"

/// The client's copy of the game server's clock: the server time given at the last sync plus
/// the real time elapsed since then on the engine's monotonic clock (Time::UnscaledTime,
/// the unscaled clock). It therefore keeps pace through slow frames, at time scale 0 and during
/// battles, and never jumps except when it is set again. Its Windows file time is that of the
/// date-time it reads (DateTime::ToFileTime). Main thread only.
class ServerClock {
public:
    /// Syncs the clock: from now on it reads `serverTime` plus the real time elapsed.
    void Set(platform::DateTime serverTime);
    /// The server time now; outside a running engine, the time of the last sync.
    platform::DateTime Now() const;

private:
    platform::DateTime syncedTime_;
    double syncedAt_ = 0;  // the engine's real clock, in seconds, when the clock was set
};
