#include "platform/GamePlatform.h"

#include "engine/core/TeardownHook.h"
#include "platform/CurrentSlot.h"
#include "platform/LocalGamePlatform.h"

#include <utility>

namespace platform {

namespace {

using Slot = CurrentSlot<GamePlatform, LocalGamePlatform>;

// A signed-in member of the stand-in lives as long as the engine.
const engine::TeardownHook kForgetCurrent([] { Slot::Set(nullptr); });

}  // namespace

GamePlatform& GamePlatform::Current() {
    return Slot::Get();
}

void GamePlatform::SetCurrent(std::unique_ptr<GamePlatform> platform) {
    Slot::Set(std::move(platform));
}

void GamePlatform::ResetCurrent() {
    Slot::Reset();
}

}  // namespace platform
