#pragma once

#include "platform/JsonRecord.h"
#include "state/ExpeditionCompleteReward.h"

#include <vector>

/// The rewards of an expedition's completion; the reply is a bare array read under the key
/// "rewards".
class ExpeditionCompleteRewardData {
public:
    std::vector<ExpeditionCompleteReward> rewards;
};
ZUG_JSON_DECLARE(ExpeditionCompleteRewardData)
