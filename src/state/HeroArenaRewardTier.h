#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One standing row of the hero-arena season reward table.
class HeroArenaRewardTier {
public:
    /// The reward band, numbered from 1.
    int rank_tier = 0;
    /// The position range as a percentage of all ranked players.
    int min_percent = 0;
    int max_percent = 0;
    std::string reward_item_type;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(HeroArenaRewardTier)
