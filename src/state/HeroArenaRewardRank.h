#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One rank row of the hero-arena season reward table.
class HeroArenaRewardRank {
public:
    /// The reward band, numbered from 1.
    int rank_tier = 0;
    int min_rank = 0;
    int max_rank = 0;
    /// Item type letter: "k" hero tokens, "r" gems.
    std::string reward_item_type;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(HeroArenaRewardRank)
