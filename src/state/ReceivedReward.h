/*
 * Pairs an item code with its amount, both zero by default.
 */
#pragma once

#include "platform/JsonRecord.h"

/// One granted reward.
class ReceivedReward {
public:
    int reward_item_code = 0;
    int reward_item_count = 0;
};
ZUG_JSON_DECLARE(ReceivedReward)
