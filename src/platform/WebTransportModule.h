#pragma once

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/WebTransport.h"

namespace platform {

/// The engine module that drives the web transport: it polls it once per frame in the modules'
/// phase before Update, so a transfer that ended since the last frame resumes its routine in
/// this frame's routine phase. The client and the test harness install it; the engine itself
/// knows nothing of it.
class WebTransportModule : public engine::EngineModule {
public:
    explicit WebTransportModule(std::unique_ptr<WebTransport> transport)
        : transport_(std::move(transport)) {}

    WebTransport& Transport() { return *transport_; }

    /// The transport of the running engine's module; nullptr when there is no engine or none was
    /// installed.
    static WebTransport* Installed();

    void PointerPhase() override { transport_->Poll(); }

private:
    std::unique_ptr<WebTransport> transport_;
};

/// Installs a transport on an engine (once per engine) and returns it.
template <class T, class... Args>
T& InstallWebTransport(engine::Engine& engine, Args&&... args) {
    auto transport = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *transport;
    engine.AddModule<WebTransportModule>(std::move(transport));
    return ref;
}

}  // namespace platform
