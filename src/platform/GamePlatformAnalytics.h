#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// The user data the game platform's analytics keeps for the signed-in player.
struct GameUserData {
    int userLevel = 0;
    std::string channelId;
    std::string characterId;
    std::string classId;
};

/// The game platform's analytics. The default stand-in sends nothing: it records every
/// set-user-data call in order, in memory and as one JSON line each in the file
/// "analytics.log" under the persistent data path (a line that cannot be written is dropped,
/// as the platform drops a report it cannot send).
class GamePlatformAnalytics {
public:
    virtual ~GamePlatformAnalytics() = default;

    /// Sets the player's analytics user data; no answer is awaited.
    virtual void SetGameUserData(const GameUserData& data);

    std::vector<GameUserData> userData;

    /// The process-wide instance (a recording stand-in until another is made current).
    /// The log file of the stand-in.
    static std::string LogPath();

    static GamePlatformAnalytics& Current();
    static void SetCurrent(std::unique_ptr<GamePlatformAnalytics> analytics);
    /// Replaces the current instance by a fresh recording stand-in.
    static void ResetCurrent();
};

}  // namespace platform
