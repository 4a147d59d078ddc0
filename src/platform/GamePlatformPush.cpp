#include "platform/GamePlatformPush.h"

#include "engine/TeardownHook.h"

#include <utility>

namespace platform {

namespace {

std::unique_ptr<GamePlatformPush>& CurrentSlot() {
    static std::unique_ptr<GamePlatformPush> current;
    return current;
}

// The stand-in and what it recorded live as long as the engine.
const engine::TeardownHook kForgetCurrent([] { GamePlatformPush::ResetCurrent(); });

}  // namespace

void GamePlatformPush::RegisterPush(const PushConfiguration& configuration,
                                    const NotificationOptions& options, const Handler& handler) {
    registrations.push_back({configuration, options});
    if (handler) {
        handler(answer);
    }
}

GamePlatformPush& GamePlatformPush::Current() {
    auto& current = CurrentSlot();
    if (!current) {
        current = std::make_unique<GamePlatformPush>();
    }
    return *current;
}

void GamePlatformPush::SetCurrent(std::unique_ptr<GamePlatformPush> push) {
    CurrentSlot() = std::move(push);
}

void GamePlatformPush::ResetCurrent() {
    CurrentSlot() = std::make_unique<GamePlatformPush>();
}

}  // namespace platform
