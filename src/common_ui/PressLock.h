#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// One tap, one request: a control that sends a paid or once-only request holds the lock from
/// the tap until its request and the re-reads it starts have answered, and gives it back on
/// every path. While it is held further taps are refused, and the button given to `Take` (if
/// any) is not interactable.
///
///     if (!lock_.Take(_buyBtn.Get())) return;   // a second tap while the first is out
///     Send(Purchase{...}, [lock = lock_](...) mutable {
///         lock.Await(1);                          // the answer starts one re-read
///         Send(MoneyRead{}, [lock](...) mutable { lock.Answered(); });
///         lock.Answered();                        // the purchase's own answer
///     });
///
/// A path that waits for nothing more (nothing sent, a refusal, a request that could not start)
/// calls `Release`; one whose re-reads go through `RereadsInFlight` calls `ReleaseAfterRereads`.
/// Copies share one lock, so a reply handler may keep a copy while its control goes away.
/// Main thread only.
class PressLock {
public:
    PressLock();

    /// Takes the lock for a tap, waiting for one answer, and makes `button` (when given) not
    /// interactable; false, with nothing changed, while the lock is held.
    bool Take(engine::Button* button = nullptr);
    /// `n` more answers to wait for before the lock is free (nothing when it is not held).
    void Await(int n);
    /// One awaited answer arrived (or will never come); the last one frees the lock.
    void Answered();
    /// Frees the lock at once and makes its button interactable again (nothing when not held).
    void Release();
    /// Frees the lock once no money or inventory re-read waits for its answer
    /// (`RereadsInFlight`): at once when none does. A later hold is left alone.
    void ReleaseAfterRereads();
    bool Held() const { return state_->waiting > 0; }

private:
    struct State {
        int waiting = 0;
        /// Counts the holds, so that a late release of an earlier hold leaves a new one alone.
        unsigned hold = 0;
        engine::Ref<engine::Button> button;
    };
    static void Free(State& state);

    std::shared_ptr<State> state_;
};
