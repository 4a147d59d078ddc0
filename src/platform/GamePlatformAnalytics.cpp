#include "platform/GamePlatformAnalytics.h"

#include "engine/TeardownHook.h"
#include "platform/CurrentSlot.h"

#include <utility>

namespace platform {

namespace {

// The stand-in and what it recorded live as long as the engine.
const engine::TeardownHook kForgetCurrent([] { GamePlatformAnalytics::ResetCurrent(); });

}  // namespace

void GamePlatformAnalytics::SetGameUserData(const GameUserData& data) {
    userData.push_back(data);
}

GamePlatformAnalytics& GamePlatformAnalytics::Current() {
    return CurrentSlot<GamePlatformAnalytics>::Get();
}

void GamePlatformAnalytics::SetCurrent(std::unique_ptr<GamePlatformAnalytics> analytics) {
    CurrentSlot<GamePlatformAnalytics>::Set(std::move(analytics));
}

void GamePlatformAnalytics::ResetCurrent() {
    CurrentSlot<GamePlatformAnalytics>::Reset();
}

}  // namespace platform
