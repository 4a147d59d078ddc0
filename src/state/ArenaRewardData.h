#pragma once

#include "platform/JsonRecord.h"
#include "state/ArenaRewardRank.h"

#include <vector>

/// The arena season reward table and the player's standing.
class ArenaRewardData {
public:
    /// Rewards by final rank.
    std::vector<ArenaRewardRank> reward_rank;
    /// Rewards by final tier.
    std::vector<ArenaRewardRank> reward_tier;
    /// The player's season score.
    int user_score = 0;
    /// The player's rank (1 first; 0 no rank).
    int user_rank = 0;
};
ZUG_JSON_DECLARE(ArenaRewardData)
