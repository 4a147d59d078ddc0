#pragma once

#include "platform/JsonRecord.h"
#include "state/GuildReward.h"

#include <vector>

/// The guild season reward table and the guild's standing.
class GuildRewardData {
public:
    std::vector<GuildReward> reward;
    /// The guild's season score.
    int guild_score = 0;
    /// The guild's rank; 0 when it has none.
    int guild_rank = 0;
    /// The standing as a top percentage; 0 with rank 0 means no reward.
    float guild_rate = 0;
};
ZUG_JSON_DECLARE(GuildRewardData)
