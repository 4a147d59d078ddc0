#pragma once

#include "platform/JsonRecord.h"
#include "state/EventGrowUpInfoKind.h"
#include "state/EventGrowUpUserInfo.h"

#include <vector>

/// The grow-up event.
class EventGrowUp {
public:
    EventGrowUpInfoKind type2Info;
    std::vector<EventGrowUpUserInfo> type2UserInfo;
    /// 1 = running; its tab is offered.
    int isEventAble = 0;
};
ZUG_JSON_DECLARE(EventGrowUp)
