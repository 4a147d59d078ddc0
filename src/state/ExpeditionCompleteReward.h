#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One reward granted by an expedition's completion.
class ExpeditionCompleteReward {
public:
    int rewardItemCode = 0;
    /// Item type letter.
    std::string rewardItemType;
    int rewardItemCount = 0;
};
ZUG_JSON_DECLARE(ExpeditionCompleteReward)
