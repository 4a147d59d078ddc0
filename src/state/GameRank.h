#pragma once

#include "platform/JsonRecord.h"
#include "state/Ranking.h"

#include <optional>
#include <vector>

/// A ranking reply of stage ranking rows, with the own row first in `user`.
class GameRank {
public:
    std::vector<Ranking> all;
    std::vector<Ranking> user;
    /// A copy of `all` made on first use; not a JSON member.
    std::optional<std::vector<Ranking>> list;

    /// The first own row; nullptr when there is none.
    const Ranking* GetMyRank() const;
    /// The cached list, copied from `all` in order on first use.
    const std::vector<Ranking>& GetAllRanks();
    /// Copies `all` into the cached list again and returns it.
    const std::vector<Ranking>& GetAllRanksForceReloadLocal();
};
ZUG_JSON_DECLARE(GameRank)
