#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>
#include <string>

/// One row of the boss-raid ranking.
class BossRankInfo {
public:
    int usn = 0;
    std::string nickname;
    /// The player's total boss damage of the season.
    std::int64_t score = 0;
    int rank = 0;
    int allRank = 0;
    int icon = 0;
    int borderline = 0;
    int mark = 0;
};
ZUG_JSON_DECLARE(BossRankInfo)
