/*
 * Manages the ownership of coroutine frames and builds the waits they suspend on. A wait function
 * just describes its condition in a RoutineWait; on suspension that description moves into the
 * routine's promise and control returns to whoever resumed it. Awaiting another Routine first
 * starts it on the same owner, then waits on its handle.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::DetectsCapturingLambdas() {
    // Captured so that the closure type is not empty, which IsCapturingRoutineLambda requires.
    int probe = 0;
    // Made and dropped without ever running.
    const Routine body = [&probe]() -> Routine {
        ++probe;
        co_return;
    }();
    return body.IsCapturingLambda();
}

bool RoutineHandle::IsRunning() const {
    return state_ && state_->Alive();
}

// Does nothing once the routine has ended or when no engine is current, so a handle may outlive
// both.
void RoutineHandle::Stop() const {
    if (state_ && state_->Alive() && Engine::HasCurrent())
        Engine::Current().Routines().Stop(*state_);
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(wait);
}
}  // namespace detail

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine nested) {
    RoutineHandle handle;
    // Without an owner the nested body never starts: its frame is destroyed with the parameter,
    // and the handle stays empty.
    if (owner)
        handle = owner->StartCoroutine(std::move(nested));
    return NestedAwaiter{handle};
}

void Routine::promise_type::NestedAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = nested.State();
    w.ownsRoutine = true;
    h.promise().wait = std::move(w);
}

detail::WaitAwaiter NextFrame() {
    return {RoutineWait{}};
}

detail::WaitAwaiter WaitForSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    w.seconds = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.seconds = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    // Becomes an Until wait on the negated predicate: when p returns false, Until sees true and
    // the wait ends.
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

detail::WaitAwaiter WaitForFixedUpdate() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    return {std::move(w)};
}

detail::WaitAwaiter WaitFor(std::shared_ptr<const AsyncOperation> operation) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Operation;
    w.operation = std::move(operation);
    return {std::move(w)};
}

detail::WaitAwaiter WaitFor(const RoutineHandle& routine) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = routine.State();
    // ownsRoutine stays false here, so stopping the waiter leaves the awaited routine running.
    return {std::move(w)};
}

}  // namespace engine
