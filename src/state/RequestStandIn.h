#pragma once

#include <functional>
#include <string>

#include "state/RequestCallback.h"

namespace engine {
class Component;
}

/// Stands in for the game-server requests the state layer starts while their family is not part
/// of the client: nothing is sent, and each request is refused. Its callback runs once,
/// in the next frame (never in the frame that started it), with an empty request and false, so
/// no caller waits for ever. Tests put a recording starter in its place to hold requests and answer
/// them as the server would.
class RequestStandIn {
public:
    /// Receives each started request: the object it runs on, its path (the part after the base
    /// URL, user id included) and the callback its reply goes to.
    using Starter = std::function<void(engine::Component& owner, const std::string& path,
                                       FlagCallback callback)>;

    RequestStandIn() = delete;

    /// Starts the request on `owner` (a refusal in the next frame, or the test's starter).
    static void Start(engine::Component& owner, const std::string& path, FlagCallback callback);
    /// Puts `starter` in place of the refusal; an empty function puts the refusal back.
    static void SetStarterForTests(Starter starter);
    /// Puts the refusal back (the engine's teardown does it too).
    static void Reset();
};
