/*
 * Connects DailyDungeonRewardData to JSON through one listed member, reward.
 */
#include "battle/DailyDungeonRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyDungeonRewardData, reward)
