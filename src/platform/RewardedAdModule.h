#pragma once

#include "engine/core/Engine.h"

namespace platform {

/// The engine module that delivers the rewarded-video service's due events once per frame, in
/// the modules' phase before Update, on the unscaled clock (videos play through a paused game).
/// The game's boot installs it.
class RewardedAdModule : public engine::EngineModule {
public:
    void PointerPhase() override;

    /// Installs the module on the running engine unless it has one.
    static void InstallOnCurrent();
};

}  // namespace platform
