/*
 * Binds the seven amounts of a dungeon reward to JSON.
 */
#include "state/DailyDungeonReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyDungeonReward, itemCode, itemCount, killReward, petRewardGold, petRewardCash,
                bonusRewardGold, bonusRewardCash)
