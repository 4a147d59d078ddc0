/*
 * Looks up the current engine's transport on each call, so no pointer outlives a change of engine.
 */
#include "platform/WebTransportModule.h"

namespace platform {

WebTransport* WebTransportModule::Installed() {
    if (!engine::Engine::HasCurrent()) {
        return nullptr;
    }
    auto* module = engine::Engine::Current().GetModule<WebTransportModule>();
    return module ? &module->Transport() : nullptr;
}

}  // namespace platform
