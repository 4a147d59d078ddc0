#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>
#include <string>

/// The boss-raid state of the player.
class RaidInfo {
public:
    /// The player's total damage of the season.
    std::int64_t damage = 0;
    /// The player's rank, 0 none.
    int rank = 0;
    /// The character code of the current boss.
    int bossCount = 0;
    int bossLevel = 0;
    /// The season's end as a date text; empty when no raid season runs.
    std::string endDate;
};
ZUG_JSON_DECLARE(RaidInfo)
