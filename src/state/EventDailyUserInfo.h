#pragma once

#include "platform/JsonRecord.h"

/// The player's state in the event attendance.
class EventDailyUserInfo {
public:
    /// The player's current day of the event.
    int serialCount = 0;
    /// 1 = today's reward taken.
    int isTakeReward = 0;
    /// Read by nothing.
    int intervalDay = 0;
    /// State of the special reward cell.
    int isGetSpecial = 0;
};
ZUG_JSON_DECLARE(EventDailyUserInfo)
