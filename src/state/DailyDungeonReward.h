/*
 * Holds the item, kill, pet and bonus amounts of one battle's reward, all zero until filled.
 */
#pragma once

#include "platform/JsonRecord.h"

/// The reward of one daily-dungeon battle.
class DailyDungeonReward {
public:
    int itemCode = 0;
    int itemCount = 0;
    int killReward = 0;
    int petRewardGold = 0;
    int petRewardCash = 0;
    int bonusRewardGold = 0;
    int bonusRewardCash = 0;
};
ZUG_JSON_DECLARE(DailyDungeonReward)
