#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

namespace engine {
class Component;
}

/// The one routine type of every game-server request: a coroutine that runs a RequestDeclaration
/// in two steps, with the iterator face that the request routines offer.
///
/// - First step (the first MoveNext; in the engine, the frame in which the routine is started):
///   asks the declaration's sendWhen, if any (a no ends the routine here: the callback runs
///   with no request); forms the URL from GameNetwork's serverURL and the path, builds the body
///   and the request with the builder of its method, starts sending and yields the pending send
///   operation.
/// - The engine resumes it in the first frame after the transfer ended, whatever the outcome.
/// - Second step: after a successful transfer runs the declaration's actions and follow-ups,
///   after a failed one its failure work; then computes the completion and calls the callback,
///   exactly once, unless it is null.
/// - Any further step returns false and does nothing.
///
/// An exception thrown while building the request, or by an action, follow-up or failure work,
/// makes the flag false (the code `resultCodes.failed`); the callback still runs once, and the
/// exception then leaves the step (the engine records it).
class RequestRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// The routine of `declaration` at step 0, holding the arguments (the request's struct, which
    /// the declaration's functions read) and the callback; nothing is sent. A callback that does
    /// not fit the completion kind is a std::logic_error. The declaration must outlive the routine
    /// (declarations are static). GameNetwork::Create makes the routine of a family's request.
    static RequestRoutine Create(const RequestDeclaration& declaration, std::any arguments,
                                 RequestCallback callback);

    RequestRoutine(RequestRoutine&& other) noexcept;
    RequestRoutine& operator=(RequestRoutine&& other) noexcept;
    RequestRoutine(const RequestRoutine&) = delete;
    RequestRoutine& operator=(const RequestRoutine&) = delete;
    ~RequestRoutine();

    /// Runs the next step: true while the routine waits (for Current), false once it has ended.
    bool MoveNext();
    /// The value the routine last yielded: the pending send operation of its request.
    std::shared_ptr<const engine::AsyncOperation> Current() const;
    /// Does nothing.
    void Dispose() {}
    /// A routine is never restarted: always a std::logic_error ("not supported").
    [[noreturn]] void Reset();

    /// 0 before the first step, 1 while the transfer is under way, -1 while a step runs and after
    /// the end.
    int Step() const;
    /// The declaration's name.
    const std::string& Name() const;
    /// The request built in the first step; null before it.
    WebRequestPtr Request() const;

    /// Hands the routine to the engine's runner on `owner` under its name: the first step runs
    /// before this returns, the next in the routine phase of the first frame after the transfer
    /// ended. Stopping the runner's routine drops this one (its callback then never runs).
    engine::RoutineHandle StartOn(engine::Component& owner) &&;

private:
    struct State;
    RequestRoutine(Handle handle, std::shared_ptr<State> state);
    static RequestRoutine Run(std::shared_ptr<State> state);
    // Computes the completion value and calls the callback, unless it is null.
    static void Complete(State& state, bool succeeded, bool parsed);

    Handle handle_;
    std::shared_ptr<State> state_;
};

struct RequestRoutine::promise_type {
    std::shared_ptr<const engine::AsyncOperation> current;
    int step = 0;
    std::exception_ptr error;

    RequestRoutine get_return_object() {
        return RequestRoutine(Handle::from_promise(*this), nullptr);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::shared_ptr<const engine::AsyncOperation> operation) {
        current = std::move(operation);
        step = 1;
        return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};
