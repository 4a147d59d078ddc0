#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// A row of the game platform's leaderboard.
class RankingGamebase {
public:
    int resultCode = 0;
    std::string userId;
    float score = 0;
    int rank = 0;
    int preRank = 0;
    std::string extra;
    std::string date;
};
ZUG_JSON_DECLARE(RankingGamebase)
