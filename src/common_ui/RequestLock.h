#pragma once

#include <memory>

/// One tap, one request: a control that sends a paid or once-only request takes this lock at the
/// tap that sends it and gives it back once the request and the re-reads it started have
/// answered, on every path. While it is held every further tap on the control is ignored.
/// Copies share one lock, so a reply handler may keep a copy while its control goes away.
/// Main thread only.
class RequestLock {
public:
    RequestLock();

    /// Takes the lock; false when it is held already (the tap is to be ignored).
    bool TryHold();
    /// Whether a tap is being handled.
    bool IsHeld() const;
    /// Gives the lock back once no money or inventory re-read waits for its answer
    /// (RereadsInFlight): at once when none does.
    void Release();
    /// Gives the lock back at once: the tap ended before anything was sent (a refusal found on
    /// the client, a popup that ends the click).
    void ReleaseNow();

private:
    struct State {
        bool held = false;
        /// Counts the holds, so that a late release of an earlier hold leaves a new one alone.
        unsigned hold = 0;
    };
    std::shared_ptr<State> state_;
};
