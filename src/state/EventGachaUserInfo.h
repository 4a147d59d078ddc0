#pragma once

#include "platform/JsonRecord.h"

/// The player's state of one ceiling milestone.
class EventGachaUserInfo {
public:
    /// The gacha_count of a milestone.
    int pick_count_idx = 0;
    /// 1 = that milestone's reward taken.
    int is_take_reward = 0;
};
ZUG_JSON_DECLARE(EventGachaUserInfo)
