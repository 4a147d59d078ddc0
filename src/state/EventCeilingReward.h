#pragma once

#include "platform/JsonRecord.h"

/// One ceiling milestone of an event gacha.
class EventCeilingReward {
public:
    /// Pulls needed for this milestone.
    int gacha_count = 0;
    int reward_item_code = 0;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(EventCeilingReward)
