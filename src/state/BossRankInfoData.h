#pragma once

#include "platform/JsonRecord.h"
#include "state/BossRankInfo.h"

#include <optional>
#include <string>
#include <vector>

/// The boss-raid ranking.
class BossRankInfoData {
public:
    std::vector<BossRankInfo> all;
    /// The player's own row; absent when the reply has none.
    std::optional<BossRankInfo> user;
    /// User numbers of the previous season's first three.
    std::vector<int> raidPrevTop3;
    std::string endDate;
};
ZUG_JSON_DECLARE(BossRankInfoData)
