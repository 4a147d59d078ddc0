#pragma once

#include "platform/JsonRecord.h"

/// A daily mission or a point box.
class Mission {
public:
    int mission_group = 0;
    /// The mission's number; sent when its reward is claimed.
    int mission_idx = 0;
    int mission_goal = 0;
    /// Points the mission adds when done.
    int mission_point = 0;
    int reward_item_code = 0;
    int reward_item_count = 0;
    /// Localisation key of its text.
    int string_code = 0;
};
ZUG_JSON_DECLARE(Mission)
