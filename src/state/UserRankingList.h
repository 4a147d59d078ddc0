#pragma once

#include "platform/JsonRecord.h"
#include "state/UserRanking.h"

#include <optional>
#include <vector>

/// A ranking reply with the own row.
class UserRankingList {
public:
    std::vector<UserRanking> all;
    /// The own row; absent when the reply has none.
    std::optional<UserRanking> user;
};
ZUG_JSON_DECLARE(UserRankingList)
