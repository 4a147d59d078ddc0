#pragma once

#include "platform/JsonRecord.h"
#include "state/GameRankFactorGamebase.h"

#include <vector>

/// A leaderboard reply: several users per factor.
class GameRankGamebaseResultMultiUsers {
public:
    std::vector<GameRankFactorGamebase> userInfosWithFactor;
};
ZUG_JSON_DECLARE(GameRankGamebaseResultMultiUsers)
