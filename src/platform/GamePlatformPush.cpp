#include "platform/GamePlatformPush.h"

#include "platform/CurrentSlot.h"

#include <utility>

namespace platform {

void GamePlatformPush::RegisterPush(const PushConfiguration& configuration,
                                    const NotificationOptions& options, const Handler& handler) {
    registrations.push_back({configuration, options});
    if (handler) {
        handler(answer);
    }
}

GamePlatformPush& GamePlatformPush::Current() {
    return CurrentSlot<GamePlatformPush>::Get();
}

void GamePlatformPush::SetCurrent(std::unique_ptr<GamePlatformPush> push) {
    CurrentSlot<GamePlatformPush>::Set(std::move(push));
}

void GamePlatformPush::ResetCurrent() {
    CurrentSlot<GamePlatformPush>::Reset();
}

}  // namespace platform
