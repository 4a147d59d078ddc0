#pragma once

#include "platform/JsonRecord.h"

/// One possible reward of an expedition.
class ExpeditionRewardInfo {
public:
    /// Row number.
    int idx = 0;
    /// The expedition's reward_idx.
    int reward_idx = 0;
    /// Position 1 to 4 in the expedition's display.
    int reward_num = 0;
    int reward_item_code = 0;
    /// Read by nothing.
    int reward_item_type = 0;
    /// Non-zero when the reward is a chance only.
    int reward_percentage = 0;
    int reward_count_min = 0;
    int reward_count_max = 0;
};
ZUG_JSON_DECLARE(ExpeditionRewardInfo)
