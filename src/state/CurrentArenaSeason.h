#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// The running seasons of both ladders and the player's scores.
class CurrentArenaSeason {
public:
    /// Arena season number, 0 when no season runs.
    int pvpSeasonNum = 0;
    /// The season's end as a date text.
    std::string pvpSeasonEndDate;
    /// The player's arena score.
    int pvpScore = 0;
    /// The same for the hero arena.
    int pvpHeroSeasonNum = 0;
    std::string pvpHeroSeasonEndDate;
    int pvpHeroScore = 0;
};
ZUG_JSON_DECLARE(CurrentArenaSeason)
