/*
 * Records each push registration and hands the stored answer to its handler before returning; the
 * process-wide instance sits in a slot that a teardown hook resets.
 */
#include "platform/GamePlatformPush.h"

#include "engine/core/TeardownHook.h"
#include "platform/CurrentSlot.h"

#include <utility>

namespace platform {

namespace {

// The stand-in and what it recorded live as long as the engine.
const engine::TeardownHook kForgetPush([] { GamePlatformPush::ResetCurrent(); });

}  // namespace

void GamePlatformPush::RegisterPush(const PushConfiguration& configuration,
                                    const NotificationOptions& options, const Handler& handler) {
    // Recorded first, so a handler that inspects the list already finds its own request; an empty
    // handler still leaves the record.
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
