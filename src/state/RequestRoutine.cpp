/*
 * Runs a request declaration as a coroutine that starts suspended and pauses once more while the
 * transfer is under way. Create checks the callback and makes the coroutine; the first MoveNext
 * builds and sends the request, the second handles the outcome and ends in Complete. The coroutine
 * frame and the RequestRoutine object share one State with the arguments, callback and context. An
 * exception from building or from a declaration's step is held until the callback has run, then
 * passes through the promise out of MoveNext. StartOn hands the whole to the engine through Drive.
 */
#include "state/RequestRoutine.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "platform/WebForm.h"
#include "platform/WebRequest.h"
#include "platform/WebText.h"
#include "state/GameNetwork.h"

// The context refers to `arguments` of the same object, so a State must stay at one address: it is
// made once by make_shared and only the pointer is passed on. `arguments` is also declared before
// `context`, which sets the order of initialization.
struct RequestRoutine::State {
    State(const RequestDeclaration& d, std::any a, RequestCallback c)
        : arguments(std::move(a)), callback(std::move(c)), context{d, arguments, nullptr, 0, {}} {}
    std::any arguments;
    RequestCallback callback;
    RequestContext context;
};

namespace {

// The index of the callback type in the RequestCallback variant that a completion kind needs;
// ReplyOne, for example, gives 1, FlagCallback. Reordering that variant means changing these
// numbers too.
std::size_t CallbackShape(Completion completion) {
    switch (completion) {
        case Completion::Plain:
            return 0;
        case Completion::Ok:
        case Completion::ReplyOne:
        case Completion::Parsed:
            return 1;
        case Completion::ResultCode:
            return 2;
        case Completion::TwoFlags:
            return 3;
        case Completion::Record:
            return 4;
    }
    return 0;
}

std::string JsonBody(const RequestContext& context) {
    std::string out = "{";
    for (const BodyField& field : context.declaration.body) {
        // More than the opening brace means a member is already written, so a comma comes first. A
        // text field a = "x" and a number field b = 5 give {"a":"x","b":5}.
        if (out.size() > 1) {
            out += ',';
        }
        const std::string value = field.value(context).ToText();
        out += platform::JsonQuote(field.key);
        out += ':';
        // A Number is written bare, so its source must yield a number: a null would leave nothing
        // after the colon.
        out += field.kind == BodyValue::Text ? platform::JsonQuote(value) : value;
    }
    out += '}';
    return out;
}

// Calls the sources of the path first, then those of the body, so all values come from the same
// step. An exception from any of them passes to Run, which reports it as a failure.
WebRequestPtr BuildRequest(const RequestContext& context) {
    const RequestDeclaration& declaration = context.declaration;
    std::string url = GameNetwork::GetServerURL();
    for (const PathPiece& piece : declaration.path) {
        url += piece.Write(context);
    }
    switch (declaration.method) {
        case RequestMethod::Get:
            return GameNetwork::GetWebRequestGet(url);
        case RequestMethod::Put: {
            // Stays without a value when the declaration has neither bodyText nor fields, which is
            // different from an empty text or "{}".
            std::optional<std::string> body;
            if (declaration.bodyText) {
                body = declaration.bodyText(context);
            } else if (!declaration.body.empty()) {
                body = JsonBody(context);
            }
            return GameNetwork::GetWebRequestGetPut(url, body);
        }
        case RequestMethod::Post: {
            platform::WebForm form;
            for (const BodyField& field : declaration.body) {
                form.AddField(field.key, field.value(context).ToText());
            }
            return GameNetwork::GetWebRequestPost(url, form);
        }
    }
    throw std::logic_error("request \"" + declaration.name + "\" has no method");
}

}  // namespace

RequestRoutine::RequestRoutine(Handle handle, std::shared_ptr<State> state)
    : handle_(handle), state_(std::move(state)) {}

RequestRoutine::RequestRoutine(RequestRoutine&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), state_(std::move(other.state_)) {}

RequestRoutine& RequestRoutine::operator=(RequestRoutine&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner and would leak if the handle were just
        // overwritten.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
        state_ = std::move(other.state_);
    }
    return *this;
}

RequestRoutine::~RequestRoutine() {
    if (handle_) {
        handle_.destroy();
    }
}

RequestRoutine RequestRoutine::Create(const RequestDeclaration& declaration, std::any arguments,
                                      RequestCallback callback) {
    // Checked here so that the std::get calls in Complete cannot meet another callback type.
    if (callback.index() != CallbackShape(declaration.completion)) {
        throw std::logic_error("the callback of request \"" + declaration.name +
                               "\" does not fit its completion kind");
    }
    auto state = std::make_shared<State>(declaration, std::move(arguments), std::move(callback));
    // The coroutine suspends before its first statement, so nothing is sent yet. The promise
    // builds its routine with a null state, which the next line fills in; the frame keeps its own
    // shared pointer.
    RequestRoutine routine = Run(state);
    routine.state_ = std::move(state);
    return routine;
}

namespace {

// Runs `steps` in order; the first exception is kept in `error` and ends the run.
template <class Steps>
bool RunSteps(const Steps& steps, RequestContext& context, std::exception_ptr& error) {
    bool all = true;
    try {
        for (const auto& step : steps) {
            if constexpr (std::is_same_v<decltype(step(context)), bool>) {
                // The step is called before `all` is tested, so a false from one action does not
                // skip the later ones. With results false, true the run still answers false; an
                // empty list answers true.
                all = step(context) && all;
            } else {
                step(context);
            }
        }
    } catch (...) {
        error = std::current_exception();
        return false;
    }
    return all;
}

}  // namespace

void RequestRoutine::Complete(State& state, bool succeeded, bool parsed) {
    const RequestDeclaration& declaration = state.context.declaration;
    const WebRequestPtr& request = state.context.request;
    switch (declaration.completion) {
        case Completion::Plain:
            if (const auto& call = std::get<PlainCallback>(state.callback)) {
                call(request);
            }
            break;
        case Completion::Ok:
        case Completion::ReplyOne:
        case Completion::Parsed: {
            bool flag = succeeded;
            if (declaration.completion == Completion::ReplyOne) {
                // `succeeded` is tested first because the request is null when nothing was sent or
                // built, and both of those cases pass false.
                flag = succeeded && request->Text() == "1";
            } else if (declaration.completion == Completion::Parsed) {
                flag = succeeded && parsed;
            }
            if (const auto& call = std::get<FlagCallback>(state.callback)) {
                call(request, flag);
            }
            break;
        }
        case Completion::ResultCode:
            if (const auto& call = std::get<ResultCodeCallback>(state.callback)) {
                call(request, state.context.resultCode);
            }
            break;
        case Completion::TwoFlags:
            if (const auto& call = std::get<TwoFlagCallback>(state.callback)) {
                call(request, succeeded && !request->Text().empty(),
                     succeeded && request->Text() == "1");
            }
            break;
        case Completion::Record:
            if (const auto& call = std::get<RecordCallback>(state.callback)) {
                call(request, state.context.record);
            }
            break;
    }
}

RequestRoutine RequestRoutine::Run(std::shared_ptr<State> state) {
    // These references stay valid across the suspension because the `state` parameter lives in the
    // coroutine frame.
    RequestContext& context = state->context;
    const RequestDeclaration& declaration = context.declaration;
    std::exception_ptr error;
    bool send = true;
    try {
        send = !declaration.sendWhen || declaration.sendWhen(context);
        if (send) {
            // Set before building, so actions that leave the code alone report a failure code.
            context.resultCode = declaration.resultCodes.failed;
            context.request = BuildRequest(context);
        }
    } catch (...) {
        // A request that cannot be built still reaches its callback once, as a failure.
        error = std::current_exception();
    }
    if (!send && !error) {
        context.resultCode = declaration.resultCodes.unsent;
        Complete(*state, false, false);
        co_return;
    }
    if (error) {
        context.request.reset();
        context.resultCode = declaration.resultCodes.failed;
        Complete(*state, false, false);
        std::rethrow_exception(error);
    }
    co_yield context.request->SendWebRequest();

    const bool succeeded = context.request->Succeeded();
    bool parsed = false;
    if (succeeded) {
        parsed = RunSteps(declaration.onSuccess, context, error);
        // Only an exception holds back the follow-ups; an action that merely answered false makes
        // `parsed` false and they still start.
        if (!error) {
            RunSteps(declaration.followUps, context, error);
        }
        if (error) {
            parsed = false;
            // Overrides a code that an action may have set before a later action or a follow-up
            // threw.
            context.resultCode = declaration.resultCodes.failed;
        }
    } else {
        RunSteps(declaration.onFailure, context, error);
    }
    Complete(*state, succeeded, parsed);
    if (error) {
        // Thrown only after Complete, so that the callback has had its call before the exception
        // leaves the step.
        std::rethrow_exception(error);
    }
}

bool RequestRoutine::MoveNext() {
    if (!handle_ || handle_.done()) {
        return false;
    }
    promise_type& promise = handle_.promise();
    // Reads as running during the resume; the yield sets it to 1, and a step that ends the routine
    // leaves it at -1.
    promise.step = -1;
    handle_.resume();
    if (promise.error) {
        // The exchange clears the stored exception, so it is thrown once and a further MoveNext
        // just returns false.
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return !handle_.done();
}

std::shared_ptr<const engine::AsyncOperation> RequestRoutine::Current() const {
    return handle_ ? handle_.promise().current : nullptr;
}

void RequestRoutine::Reset() {
    throw std::logic_error("a request routine does not support reset");
}

int RequestRoutine::Step() const {
    return handle_ ? handle_.promise().step : -1;
}

// Needs a routine that still holds its state; one that has been moved from must not be asked.
const std::string& RequestRoutine::Name() const {
    return state_->context.declaration.name;
}

WebRequestPtr RequestRoutine::Request() const {
    return state_ ? state_->context.request : nullptr;
}

namespace {

engine::Routine Drive(RequestRoutine routine) {
    // The routine is a by-value parameter, so it lives in this coroutine's frame and is destroyed
    // with it. Each true from MoveNext waits for the yielded operation, or for one frame when
    // there is none.
    while (routine.MoveNext()) {
        if (auto operation = routine.Current()) {
            co_await engine::WaitFor(std::move(operation));
        } else {
            co_await engine::NextFrame();
        }
    }
}

}  // namespace

engine::RoutineHandle RequestRoutine::StartOn(engine::Component& owner) && {
    // Copied before the move below, which takes away the state that Name reads.
    std::string name = Name();
    return owner.StartCoroutine(std::move(name), Drive(std::move(*this)));
}
