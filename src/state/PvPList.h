#pragma once

#include "enums/GamebaseRankType.h"
#include "platform/JsonRecord.h"
#include "state/GameRankFactorGamebase.h"
#include "state/PvPUser.h"
#include "state/RankingGamebase.h"

#include <vector>

/// An arena opponent list with the leaderboard rows per ranking kind.
class PvPList {
public:
    std::vector<PvPUser> userList;
    /// The wave kinds' rows first, every other kind's second.
    std::vector<GameRankFactorGamebase> userGamebaseRank;

    /// The usn of every opponent, in order.
    std::vector<int> GetUSNs() const;
    /// The leaderboard rows of a ranking kind: those of the first factor for WaveCurrent and
    /// WavePast, of the second for every other kind; nullptr when the reply has no such factor.
    const std::vector<RankingGamebase>* GetRankingGamebase(GamebaseRankType type) const;
    /// Orders the opponents by mmr, highest first, by exchanging every pair (i, j >= i) whose
    /// first has the lower mmr.
    void SortUserList();
};
ZUG_JSON_DECLARE(PvPList)
