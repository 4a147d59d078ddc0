#pragma once

#include "platform/JsonRecord.h"

/// One day's reward of the event attendance.
class EventDailyInfo {
public:
    int reward_item_code = 0;
    int reward_item_count = 0;
    /// Day number.
    int serial_count = 0;
};
ZUG_JSON_DECLARE(EventDailyInfo)
