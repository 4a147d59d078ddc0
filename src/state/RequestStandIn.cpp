#include "state/RequestStandIn.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TeardownHook.h"

namespace {

RequestStandIn::Starter& CurrentStarter() {
    static RequestStandIn::Starter starter;
    return starter;
}

// A starter put in by a test lives as long as the engine.
const engine::TeardownHook kForgetStarter([] { RequestStandIn::Reset(); });

engine::Routine RefuseNextFrame(FlagCallback callback) {
    co_await engine::NextFrame();
    if (callback) {
        callback(WebRequestPtr(), false);
    }
}

}  // namespace

void RequestStandIn::Start(engine::Component& owner, const std::string& path,
                           FlagCallback callback) {
    // A copy: a starter may replace itself while it runs.
    if (const Starter starter = CurrentStarter()) {
        starter(owner, path, std::move(callback));
        return;
    }
    owner.StartCoroutine(RefuseNextFrame(std::move(callback)));
}

void RequestStandIn::SetStarterForTests(Starter starter) {
    CurrentStarter() = std::move(starter);
}

void RequestStandIn::Reset() {
    CurrentStarter() = nullptr;
}
