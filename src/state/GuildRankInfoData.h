#pragma once

#include "platform/JsonRecord.h"
#include "state/GuildRankInfo.h"

#include <string>
#include <vector>

/// The guild boss-raid ranking.
class GuildRankInfoData {
public:
    std::vector<GuildRankInfo> all;
    /// The own guild's row.
    GuildRankInfo user;
    int season = 0;
    std::string endDate;
};
ZUG_JSON_DECLARE(GuildRankInfoData)
