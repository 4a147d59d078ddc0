#pragma once

#include "platform/JsonRecord.h"
#include "state/ArenaRewardInfo.h"

#include <vector>

/// The reply of a season reward claim of either ladder.
class ArenaRewardInfoData {
public:
    /// Rows granted by tier.
    std::vector<ArenaRewardInfo> tier;
    /// Rows granted by rank.
    std::vector<ArenaRewardInfo> rank;
};
ZUG_JSON_DECLARE(ArenaRewardInfoData)
