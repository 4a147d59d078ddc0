#pragma once

#include "platform/JsonRecord.h"
#include "state/EventDailyInfo.h"
#include "state/EventDailyUserInfo.h"

#include <vector>

/// The event attendance.
class EventDaily {
public:
    /// One reward per day, in day order.
    std::vector<EventDailyInfo> type1Info;
    EventDailyUserInfo type1UserInfo;
    /// 1 = running; its tab is offered.
    int isEventAble = 0;
};
ZUG_JSON_DECLARE(EventDaily)
