#pragma once

#include "platform/JsonRecord.h"
#include "state/RankingGamebase.h"

#include <optional>
#include <vector>

/// A range of the game platform's leaderboard.
class GameRankGamebase {
public:
    std::vector<RankingGamebase> userInfos;
    /// A copy of `userInfos` made on first use; not a JSON member.
    std::optional<std::vector<RankingGamebase>> list;

    /// The cached list, copied from `userInfos` in order on first use.
    const std::vector<RankingGamebase>& GetAllRanks();
    /// Copies `userInfos` into the cached list again and returns it.
    const std::vector<RankingGamebase>& GetAllRanksForceReloadLocal();
};
ZUG_JSON_DECLARE(GameRankGamebase)
