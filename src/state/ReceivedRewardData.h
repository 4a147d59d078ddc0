#pragma once

#include "platform/JsonRecord.h"
#include "state/ReceivedReward.h"

#include <vector>

/// Granted rewards; a bare array reply is read under the key "rewards".
class ReceivedRewardData {
public:
    std::vector<ReceivedReward> rewards;
};
ZUG_JSON_DECLARE(ReceivedRewardData)
