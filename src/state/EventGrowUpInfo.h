#pragma once

#include "platform/JsonRecord.h"

/// One step of the grow-up event.
class EventGrowUpInfo {
public:
    /// The level that unlocks the step.
    int char_level = 0;
    int unit_reward_item_code = 0;
    int unit_reward_item_count = 0;
    int hero_reward_item_code = 0;
    int hero_reward_item_count = 0;
};
ZUG_JSON_DECLARE(EventGrowUpInfo)
