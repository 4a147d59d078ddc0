#pragma once

#include "platform/JsonRecord.h"

/// A grow-up step the player has reached or taken.
class EventGrowUpUserInfo {
public:
    /// 1 hero, 0 army unit.
    int unit_or_hero = 0;
    /// The step.
    int char_level = 0;
    /// 1 taken, otherwise reached but not taken.
    int is_take_reward = 0;
};
ZUG_JSON_DECLARE(EventGrowUpUserInfo)
