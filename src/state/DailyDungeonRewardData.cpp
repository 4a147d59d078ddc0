/*
 * Maps the reward list to JSON under its one key.
 */
#include "state/DailyDungeonRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyDungeonRewardData, reward)
