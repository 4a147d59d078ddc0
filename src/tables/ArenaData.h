#pragma once

#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One arena season. start and end are date texts read by platform::DateTime::Parse.
class Arena {
public:
    int arenaId = 0;
    int tier = 0;
    int arena = 0;  // season number
    std::string start;
    std::string end;
    int minPoint = 0;
    int maxPoint = 0;
    int addGem = 0;
    int addGold = 0;
    int rewardItem = 0;
    int itemCount = 0;
    std::string stringIndex;
};
ZUG_JSON_DECLARE(Arena)

/// The arena seasons ("json/arena"). A start or end text that does not parse is a
/// StaticTableError when a lookup reads it.
class ArenaData {
public:
    std::vector<Arena> arena;

    /// start of the first row of the season; the current local time when none.
    platform::DateTime FindStartDate(int arenaNum) const;
    /// end of the first row of the season; the current local time when none.
    platform::DateTime FindEndDate(int arenaNum) const;
    /// Of all rows, the start nearest to currentTime (before or after); on equal distance the
    /// earlier row; the current local time when the table is empty.
    platform::DateTime FindCloseDate(platform::DateTime currentTime) const;
};
ZUG_JSON_DECLARE(ArenaData)
