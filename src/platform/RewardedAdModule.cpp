/*
 * Drives whichever ad service is current by polling it with the unscaled time; the check before
 * installing keeps a second module from polling it twice per frame.
 */
#include "platform/RewardedAdModule.h"

#include "engine/core/Time.h"
#include "platform/RewardedAdService.h"

namespace platform {

void RewardedAdModule::PointerPhase() {
    RewardedAdService::Current().Poll(engine::Time::UnscaledTime());
}

void RewardedAdModule::InstallOnCurrent() {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.GetModule<RewardedAdModule>() == nullptr) {
        engine.AddModule<RewardedAdModule>();
    }
}

}  // namespace platform
