#pragma once

#include "platform/JsonRecord.h"
#include "state/EventGachaUserCount.h"
#include "state/EventGachaUserInfo.h"
#include "state/EventHeroGachaInfo.h"

#include <vector>

/// The hero gacha event.
class EventHeroGacha {
public:
    EventHeroGachaInfo type7Info;
    std::vector<EventGachaUserInfo> type7UserInfo;
    std::vector<EventGachaUserCount> type7UserCount;
    /// 1 = running; its tab is offered.
    int isEventAble = 0;
};
ZUG_JSON_DECLARE(EventHeroGacha)
