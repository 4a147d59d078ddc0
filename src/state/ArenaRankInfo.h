#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One row of the arena ranking.
class ArenaRankInfo {
public:
    /// User number.
    int usn = 0;
    std::string nickname;
    int score = 0;
    /// 0 for a player without rank.
    int rank = 0;
    /// The number of ranked players.
    int allRank = 0;
    /// Battle power.
    int power = 0;
    /// 1 Bronze, 2 Silver, 3 Gold, 4 Platinum, 5 Dia.
    int tier = 0;
    /// The season reward: 1 received, 0 receivable, -1 not eligible.
    int isGotReward = 0;
    /// Profile item codes of portrait, frame and mark.
    int icon = 0;
    int borderline = 0;
    int mark = 0;
};
ZUG_JSON_DECLARE(ArenaRankInfo)
