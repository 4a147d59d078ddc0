#pragma once

#include "platform/JsonRecord.h"

/// The player's daily mission points and opened boxes.
class UserPoint {
public:
    /// Points collected today.
    int current_point = 0;
    /// 1 = box 1 opened.
    int take_reward_idx_1 = 0;
    /// 1 = box 2 opened.
    int take_reward_idx_2 = 0;
    /// 1 = box 3 opened.
    int take_reward_idx_3 = 0;
};
ZUG_JSON_DECLARE(UserPoint)
