#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// One tap, one request: a control that sends a paid or once-only request holds the lock from
/// the tap until its request and the re-reads it starts have answered, and gives it back on
/// every path. While it is held the control is not interactable and further taps are refused.
///
///     if (!lock_.Take(_makeBtn.Get())) return;   // a second tap while waiting
///     Send(..., [self](...) { ...; self->lock_.Release(); });
class PressLock {
public:
    /// Takes the lock and makes `button` (when given) not interactable; false, with nothing
    /// changed, while the lock is held.
    bool Take(engine::Button* button = nullptr);
    /// Gives the lock back and makes its button interactable again (nothing when not held).
    void Release();
    bool Held() const { return held_; }

private:
    bool held_ = false;
    engine::Ref<engine::Button> button_;
};
