#pragma once

#include "platform/JsonRecord.h"

#include <vector>

/// One reward step of the boss raid.
class BossReward {
public:
    int index = 0;
    int count = 0;
    int bossId = 0;
    int level = 0;
    int failCount = 0;
    int addGold = 0;
    int addGem = 0;
    int rewardItem = 0;
    int itemCount = 0;
};
ZUG_JSON_DECLARE(BossReward)

/// The boss-raid rewards ("json/bossreward").
class BossRewardData {
public:
    std::vector<BossReward> bossReward;

    /// The last row with that bossId, or nullptr.
    const BossReward* GetBossRewardData(int bossId) const;
};
ZUG_JSON_DECLARE(BossRewardData)
