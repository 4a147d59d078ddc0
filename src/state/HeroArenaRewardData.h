#pragma once

#include "platform/JsonRecord.h"
#include "state/HeroArenaRewardRank.h"
#include "state/HeroArenaRewardTier.h"

#include <vector>

/// The hero-arena season reward table and the player's standing.
class HeroArenaRewardData {
public:
    std::vector<HeroArenaRewardRank> reward_rank;
    std::vector<HeroArenaRewardTier> reward_tier;
    int user_score = 0;
    /// 0 no rank.
    int user_rank = 0;
};
ZUG_JSON_DECLARE(HeroArenaRewardData)
