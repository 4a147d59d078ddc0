/*
 * Passes progress and id to analytics as GameData holds them at the call, so GameData must be
 * filled first.
 */
#include "state/GameAnalytic.h"

#include "platform/GamePlatformAnalytics.h"
#include "state/GameData.h"

void GameAnalytic::SendGamebaseLevel() {
    const GameData* data = GameData::GetInstance();
    platform::GameUserData userData;
    userData.userLevel = data->clearedStage;
    userData.channelId = data->userId.value_or("");
    platform::GamePlatformAnalytics::Current().SetGameUserData(userData);
}
