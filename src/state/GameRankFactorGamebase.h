#pragma once

#include "platform/JsonRecord.h"
#include "state/RankingGamebase.h"

#include <vector>

/// The leaderboard rows of one factor (ranking kind).
class GameRankFactorGamebase {
public:
    int resultCode = 0;
    int factor = 0;
    std::vector<RankingGamebase> userInfos;
};
ZUG_JSON_DECLARE(GameRankFactorGamebase)
