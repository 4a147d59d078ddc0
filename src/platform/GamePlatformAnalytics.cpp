#include "platform/GamePlatformAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/TeardownHook.h"
#include "platform/CurrentSlot.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <utility>

namespace platform {

namespace {

// The stand-in and what it recorded live as long as the engine.
const engine::TeardownHook kForgetAnalytics([] { GamePlatformAnalytics::ResetCurrent(); });

}  // namespace

void GamePlatformAnalytics::SetGameUserData(const GameUserData& data) {
    userData.push_back(data);
    const nlohmann::ordered_json line = {{"userLevel", data.userLevel},
                                         {"channelId", data.channelId},
                                         {"characterId", data.characterId},
                                         {"classId", data.classId}};
    std::ofstream out(LogPath(), std::ios::app | std::ios::binary);
    if (out) {
        // Invalid UTF-8 in an id is replaced, never a reason to lose the report.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
}

std::string GamePlatformAnalytics::LogPath() {
    return engine::Application::PersistentDataPath() + "/analytics.log";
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
