#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Component;
struct RoutineState;

// Something a routine can wait on; done once IsDone() answers true (the HTTPS client's
// requests are such operations).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

// An operation completed by its owner calling Complete().
class ManualOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    void Complete() { done_ = true; }

private:
    bool done_ = false;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, FixedStep, Operation, Routine };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // ScaledSeconds / RealSeconds: the wait's length
    double target = 0;   // clock value at which the wait completes
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOperation> operation;
    std::shared_ptr<RoutineState> routine;
    // `co_await Inner()` started `routine` as part of the waiting one: stopping the waiting
    // routine stops it too (a routine awaited through its handle runs on by itself).
    bool ownsRoutine = false;
};

class Routine;

namespace detail {
template <class R, class C, class... A>
R CallResult(R (C::*)(A...));
template <class R, class C, class... A>
R CallResult(R (C::*)(A...) const);
template <class R, class C, class... A>
R CallResult(R (C::*)(A...) noexcept);
template <class R, class C, class... A>
R CallResult(R (C::*)(A...) const noexcept);

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// Whether T is a closure type with captures whose call operator is a routine body, that is a
// capturing lambda returning Routine. Generic lambdas cannot be told apart and pass; so does a
// std::function handed to a routine as its first parameter.
template <class T, class = void>
struct IsCapturingRoutineLambda : std::false_type {};
template <class T>
struct IsCapturingRoutineLambda<T, std::void_t<decltype(CallResult(&T::operator()))>>
    : std::bool_constant<!std::is_empty_v<T> && !IsStdFunction<T>::value &&
                         std::is_same_v<decltype(CallResult(&T::operator())), Routine>> {};
}  // namespace detail

// The return type of a routine body: `engine::Routine Blink() { co_await NextFrame(); }`.
// A routine is started with Component::StartCoroutine, which takes ownership of the body.
//
// A body is a member function of the component (or a free function); never a lambda with
// captures. The routine's frame keeps the body's parameters, but a lambda's captures live in
// the closure object, which is gone once the call that started the routine returns: a capture
// read after the first suspension reads freed memory. Pass what the body needs as parameters
// instead (`[](Popup* self, int n) -> Routine { ... }(this, 3)`). StartCoroutine refuses a
// capturing lambda body with std::logic_error where the compiler lets it see one.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Component* owner = nullptr;  // set when started; used by nested routines
        // The body is a lambda with captures (see the class comment).
        bool capturingLambda = false;

        promise_type() = default;
        // The promise of a coroutine is made from its parameters when a constructor takes
        // them; for a lambda the first is the closure object itself.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&... /*rest*/)
            : capturingLambda(detail::IsCapturingRoutineLambda<std::remove_cvref_t<First>>::value) {
            (void)first;
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // `co_await Other()` starts the nested routine on the same component and waits for it;
        // the nested one belongs to this routine and stops with it.
        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine nested);
        template <class A>
        A&& await_transform(A&& awaitable) {
            return static_cast<A&&>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Whether the body is a lambda with captures, which cannot run as a routine.
    bool IsCapturingLambda() const { return handle_ && handle_.promise().capturingLambda; }
    // Whether this build can tell: the compiler must hand a lambda body's closure to the
    // routine (GCC does; Clang 14 does not, and there the rule stands on its own).
    static bool DetectsCapturingLambdas();

private:
    Handle handle_;
};

// A handle to a started routine: it can stop the routine and tell whether it still runs.
// An empty handle (routine not started) reports not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// --- Waits ---------------------------------------------------------------------------------
// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resumes in the first later frame whose scaled clock is at least `seconds` past this frame's;
// holds while the time scale is 0. seconds <= 0 resumes in the next frame.
detail::WaitAwaiter WaitForSeconds(double seconds);
// The same on the unscaled (real) clock.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resumes in the first later frame in which the predicate holds (checked each routine phase).
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Resumes after FixedUpdate (and contacts) of the next fixed step of a later frame.
detail::WaitAwaiter WaitForFixedUpdate();
// Resumes in the first later frame in which the operation is done.
detail::WaitAwaiter WaitFor(std::shared_ptr<const AsyncOperation> operation);
// Resumes in the first later frame in which the routine has finished (or at once in the next
// frame if it never ran).
detail::WaitAwaiter WaitFor(const RoutineHandle& routine);

struct Routine::promise_type::NestedAwaiter {
    RoutineHandle nested;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// `co_await handle` is the same as `co_await WaitFor(handle)`.
inline detail::WaitAwaiter operator co_await(const RoutineHandle& h) {
    return WaitFor(h);
}

}  // namespace engine
