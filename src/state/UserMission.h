#pragma once

#include "platform/JsonRecord.h"

/// The player's progress in one daily mission.
class UserMission {
public:
    int mission_idx = 0;
    int mission_goal = 0;
    int user_progress = 0;
    /// 1 = reward taken; claimable when 0 and progress reaches the goal.
    int is_take_reward = 0;
};
ZUG_JSON_DECLARE(UserMission)
