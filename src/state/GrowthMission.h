#pragma once

#include "platform/JsonRecord.h"

/// One mission of the growth guide.
class GrowthMission {
public:
    /// User number.
    int usn = 0;
    int growth_idx = 0;
    /// 3 army-unit missions, 4 battle missions.
    int mission_group = 0;
    /// Number within the group; sent when claimed.
    int mission_idx = 0;
    int mission_number = 0;
    int reward_item_code = 0;
    int reward_item_count = 0;
    int mission_goal = 0;
    int user_progress = 0;
    /// Localisation key of the mission's name.
    int string_code_title = 0;
    int string_code_text = 0;
    /// 1 = taken.
    int is_take_reward = 0;
};
ZUG_JSON_DECLARE(GrowthMission)
