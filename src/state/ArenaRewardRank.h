#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One row of the arena season reward table.
class ArenaRewardRank {
public:
    /// The reward band, numbered from 1.
    int rank_tier = 0;
    int pvp_rank_min = 0;
    int pvp_rank_max = 0;
    /// Item type letter: "g" gold, "r" gems.
    std::string reward_item_type;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(ArenaRewardRank)
