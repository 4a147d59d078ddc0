#pragma once

#include "platform/JsonRecord.h"
#include "state/GameRankGamebase.h"

/// A leaderboard reply: users in a rank range.
class GameRankGamebaseResultRangeUsers {
public:
    GameRankGamebase userInfosByRange;
};
ZUG_JSON_DECLARE(GameRankGamebaseResultRangeUsers)
