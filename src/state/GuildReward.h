#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One reward band of the guild season reward.
class GuildReward {
public:
    /// Band number from 1.
    int raid_tier = 0;
    /// Standing range of a band given by standing (0 when given by rank).
    int min_percent = 0;
    int max_percent = 0;
    /// Rank range of a band given by rank (0 when given by standing).
    int min_rank = 0;
    int max_rank = 0;
    /// "g" gold, "r" gems.
    std::string reward_item_type;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(GuildReward)
