#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One guild of the guild boss-raid ranking.
class GuildRankInfo {
public:
    /// Guild number; 0 in the own row means no guild.
    int guildNum = 0;
    int score = 0;
    std::string name;
    std::string shortName;
    int memberCount = 0;
    int memberMax = 0;
    int rank = 0;
    int allRank = 0;
};
ZUG_JSON_DECLARE(GuildRankInfo)
