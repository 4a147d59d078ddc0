#include "platform/GamePlatform.h"

#include "engine/core/TeardownHook.h"
#include "platform/CurrentSlot.h"
#include "platform/LocalGamePlatform.h"

#include <utility>

namespace platform {

namespace {

using PlatformSlot = CurrentSlot<GamePlatform, LocalGamePlatform>;

// A signed-in member of the stand-in lives as long as the engine.
const engine::TeardownHook kForgetPlatform([] { PlatformSlot::Set(nullptr); });

}  // namespace

GamePlatform& GamePlatform::Current() {
    return PlatformSlot::Get();
}

void GamePlatform::SetCurrent(std::unique_ptr<GamePlatform> platform) {
    PlatformSlot::Set(std::move(platform));
}

void GamePlatform::ResetCurrent() {
    PlatformSlot::Reset();
}

}  // namespace platform
