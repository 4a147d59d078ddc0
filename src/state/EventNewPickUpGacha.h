#pragma once

#include "platform/JsonRecord.h"
#include "state/EventGachaUserCount.h"
#include "state/EventGachaUserInfo.h"
#include "state/EventNewPickUpGachaInfo.h"

#include <vector>

/// The new pick-up gacha event.
class EventNewPickUpGacha {
public:
    EventNewPickUpGachaInfo type8Info;
    std::vector<EventGachaUserInfo> type8UserInfo;
    std::vector<EventGachaUserCount> type8UserCount;
    /// 1 = running; its tab is offered.
    int isEventAble = 0;
};
ZUG_JSON_DECLARE(EventNewPickUpGacha)
