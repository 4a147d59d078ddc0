#pragma once

#include "platform/JsonRecord.h"
#include "state/RankingGamebase.h"

/// A leaderboard reply: one user.
class GameRankGamebaseResultSingleUser {
public:
    RankingGamebase userInfo;
};
ZUG_JSON_DECLARE(GameRankGamebaseResultSingleUser)
