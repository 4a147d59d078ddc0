/*
 * Drives coroutines and delayed calls from one list of entries kept in start order. Resume runs a
 * body to its next suspension and records the frame and deadline that Ready tests in a later
 * phase. Stopping marks an entry, and Finish then destroys its coroutine frame and drops its
 * callable. Finished entries stay in the list until Compact or EndEverything removes them, and the
 * depth counter holds that back while a body is on the stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    EndEverything();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, std::string name,
                                                      Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->handle.promise().owner = &owner;
    // Set before the body runs, or a StopRoutinesOf made from its first step would return early.
    owner.scheduled_ = true;
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->name = std::move(name);
    // Listed before the first step, so the body can already be found and stopped by owner or name.
    entries_.push_back(state);
    // The body runs at once, up to its first suspension.
    Resume(*state);
    return state;
}

void RoutineScheduler::StartInvoke(Component& owner, std::string name, double delay, double repeat,
                                   std::function<void()> call) {
    auto state = std::make_shared<RoutineState>();
    owner.scheduled_ = true;
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->name = std::move(name);
    state->isInvoke = true;
    state->call = std::move(call);
    // A negative delay counts as 0.
    state->dueTime = Time::ScaledTime() + std::max(0.0, delay);
    state->repeatSeconds = repeat;
    // Even a delay of 0 waits for a later frame: scheduled in frame 10, the call runs in frame 11
    // at the earliest.
    state->suspendedFrame = Time::FrameCount();
    entries_.push_back(std::move(state));
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.lastResumedFrame = Engine::Current().GetTime().frameCount;
    auto& promise = state.handle.promise();
    // Clears the wait just satisfied, so that Finish does not act on a nested routine left over
    // from it.
    promise.wait = RoutineWait{};
    state.running = true;
    ++depth_;
    state.handle.resume();
    --depth_;
    state.running = false;
    // An error ends the routine: the engine gets it, and the stopped mark sends the state to
    // Finish below.
    if (promise.error) {
        Engine::Current().RecordRoutineError(promise.error);
        promise.error = nullptr;
        state.stopped = true;
    }
    // Also catches a Stop made from inside the body, which left the cleanup to this point. Finish
    // destroys the promise, so nothing may use it afterwards.
    if (state.handle.done() || state.stopped) {
        Finish(state);
        return;
    }
    // Capture the wait's deadline against this frame's clock.
    FrameTime& t = Engine::Current().GetTime();
    state.suspendedFrame = t.frameCount;
    RoutineWait& w = promise.wait;
    // A wait of 2 seconds suspended in a frame whose clock reads 10 gets the target 12, however
    // late in the frame the body got there.
    if (w.kind == RoutineWait::Kind::ScaledSeconds)
        w.target = t.time + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds)
        w.target = t.unscaledTime + w.seconds;
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished)
        return;
    // Set before the cleanup, so a second Finish reached from it returns at once.
    state.finished = true;
    if (state.handle) {
        // A nested routine started by `co_await Inner()` ends with the routine awaiting it.
        const RoutineWait& w = state.handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Routine && w.ownsRoutine && w.routine)
            Stop(*w.routine);
        // Destroying the frame runs the destructors of the body's locals, which may call back in
        // here; by then the state no longer shows the handle.
        auto h = state.handle;
        state.handle = nullptr;
        h.destroy();
    }
    state.call = nullptr;
}

// Needs a live routine entry: a delayed call or a finished routine has no handle to read the wait
// from.
bool RoutineScheduler::Ready(const RoutineState& state) const {
    const FrameTime& t = Engine::Current().GetTime();
    if (state.suspendedFrame >= t.frameCount)
        return false;
    const RoutineWait& w = state.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return t.time >= w.target;
        case RoutineWait::Kind::RealSeconds:
            return t.unscaledTime >= w.target;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::FixedStep:
            return false;  // resumed by the fixed step phase
        case RoutineWait::Kind::Operation:
            return !w.operation || w.operation->IsDone();
        case RoutineWait::Kind::Routine:
            // A routine that was stopped releases its waiter just as one that ran to its end does.
            return !w.routine || !w.routine->Alive();
    }
    return true;
}

void RoutineScheduler::RoutinePhase() {
    const FrameTime& t = Engine::Current().GetTime();
    // Entries started during this phase have suspendedFrame == this frame, so they wait.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // This copy keeps the state alive and the index stays usable when a step appends entries
        // and the vector reallocates.
        std::shared_ptr<RoutineState> s = entries_[i];
        if (!s->Alive() || s->running)
            continue;
        if (!s->ownerLife || !s->ownerLife->object) {
            Stop(*s);  // the owner went without ending its entries: never touch it
            continue;
        }
        if (s->isInvoke) {
            if (s->suspendedFrame >= t.frameCount || t.time < s->dueTime)
                continue;
            auto call = s->call;  // the call may cancel itself
            if (s->repeatSeconds >= 0) {
                // Keeps the original rhythm unless a whole period was missed. Due at 10 with a
                // repeat of 0.5, a run at 10.2 is next due at 10.5; a run at 11 is next due at
                // 11.5, and the missed runs are dropped.
                s->dueTime += s->repeatSeconds;
                if (s->dueTime <= t.time)
                    s->dueTime = t.time + s->repeatSeconds;
                s->suspendedFrame = t.frameCount;
            } else {
                // Finished before it runs, so inside the call IsInvoking no longer counts this
                // entry. Finish empties the stored callable, hence the copy above.
                Finish(*s);
            }
            if (call)
                call();
            continue;
        }
        if (Ready(*s))
            Resume(*s);
    }
    // A routine waiting on another one continues in the frame in which that one finished,
    // even when it comes earlier in start order.
    for (bool again = true; again;) {
        // Each round may free another waiter: if A waits on B and B on C, the end of C lets B
        // finish, and A, listed earlier, resumes in the next round.
        again = false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::shared_ptr<RoutineState> s = entries_[i];
            if (!s->Alive() || s->running || s->isInvoke)
                continue;
            // Keeps to one resume per frame and makes the rounds end, since a routine resumed here
            // is skipped afterwards.
            if (s->lastResumedFrame == t.frameCount)
                continue;
            // Other kinds had their turn in the first pass; testing them again would call their
            // predicates more than once a frame.
            if (s->handle.promise().wait.kind != RoutineWait::Kind::Routine)
                continue;
            if (Ready(*s)) {
                Resume(*s);
                again = true;
            }
        }
    }
    Compact();
}

void RoutineScheduler::FixedStepPhase() {
    const FrameTime& t = Engine::Current().GetTime();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<RoutineState> s = entries_[i];
        if (!s->Alive() || s->running || s->isInvoke)
            continue;
        // With several fixed steps in one frame, a routine that waits again after the first
        // continues only in a later frame.
        if (s->suspendedFrame >= t.frameCount)
            continue;
        if (s->handle.promise().wait.kind == RoutineWait::Kind::FixedStep)
            Resume(*s);
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (!state.Alive())
        return;
    // Marked before the cleanup, so the entry already counts as ended for whatever the cleanup
    // runs.
    state.stopped = true;
    // A routine stopped from inside its own step finishes when that step returns.
    if (!state.running)
        Finish(state);
}

void RoutineScheduler::StopRoutinesOf(const Component& owner) {
    if (!owner.scheduled_)
        return;  // never had a routine or delayed call: nothing to look for
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto s = entries_[i];
        if (s->owner == &owner && !s->isInvoke)
            Stop(*s);
    }
}

void RoutineScheduler::StopRoutinesOf(const Component& owner, std::string_view name) {
    if (!owner.scheduled_)
        return;  // never had a routine or delayed call: nothing to look for
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto s = entries_[i];
        if (s->owner == &owner && !s->isInvoke && s->name == name)
            Stop(*s);
    }
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
    if (!owner.scheduled_)
        return;  // never had a routine or delayed call: nothing to look for
    for (auto& s : entries_)
        if (s->owner == &owner && s->isInvoke)
            Stop(*s);
}

void RoutineScheduler::CancelInvokes(const Component& owner, std::string_view name) {
    if (!owner.scheduled_)
        return;  // never had a routine or delayed call: nothing to look for
    for (auto& s : entries_)
        if (s->owner == &owner && s->isInvoke && s->name == name)
            Stop(*s);
}

// True inside a repeating call, whose entry stays alive, but not inside a one-time call unless
// another of that name is pending.
bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    if (!owner.scheduled_)
        return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& s) {
        return s->owner == &owner && s->isInvoke && s->Alive() && s->name == name;
    });
}

bool RoutineScheduler::IsInvoking(const Component& owner) const {
    if (!owner.scheduled_)
        return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& s) {
        return s->owner == &owner && s->isInvoke && s->Alive();
    });
}

void RoutineScheduler::EndAllOf(const Component& owner) {
    if (!owner.scheduled_)
        return;  // never had a routine or delayed call: nothing to look for
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto s = entries_[i];
        if (s->owner == &owner)
            Stop(*s);
    }
}

void RoutineScheduler::EndEverything() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto s = entries_[i];
        // Marks a running body too, so Resume finishes it when its step returns.
        s->stopped = true;
        if (!s->running)
            Finish(*s);
    }
    if (depth_ == 0)
        entries_.clear();
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& s) { return s->Alive(); }));
}

// Erasing shifts the indexes, so a phase loop further up the stack would skip entries; the list is
// left alone while a body runs.
void RoutineScheduler::Compact() {
    if (depth_ != 0)
        return;
    std::erase_if(entries_, [](const auto& s) { return s->finished; });
}

}  // namespace engine
