#pragma once

/// Holds a control that sends a paid or once-only request from the tap until that request and
/// every re-read its answer starts have answered, so that one tap sends one request:
///
///     if (!_buyLock.Take()) return;             // a second tap while the first is out
///     Send(Purchase{...}, [self](...) {
///         self->_buyLock.Await(2);              // the answer starts two re-reads
///         Send(MoneyRead{}, [self](...) { self->_buyLock.Answered(); });
///         Send(PetRead{}, [self](...) { self->_buyLock.Answered(); });
///         self->_buyLock.Answered();            // the purchase's own answer
///     });
///
/// Every path that ends without an answer to wait for (nothing sent, a refusal, a request that
/// could not start) calls `Answered` or `Release`, so the control never stays dead.
class TapLock {
public:
    /// Takes the lock for a tap, waiting for one answer; false (and nothing changes) while it is
    /// held.
    bool Take() {
        if (waiting_ > 0)
            return false;
        waiting_ = 1;
        return true;
    }
    /// `n` more answers to wait for before the lock is free.
    void Await(int n) {
        if (n > 0)
            waiting_ += n;
    }
    /// One awaited answer arrived (or will never come); the last one frees the lock.
    void Answered() {
        if (waiting_ > 0)
            --waiting_;
    }
    /// Frees the lock at once.
    void Release() { waiting_ = 0; }
    bool Held() const { return waiting_ > 0; }

private:
    int waiting_ = 0;
};
