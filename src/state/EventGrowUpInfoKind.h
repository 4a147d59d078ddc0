#pragma once

#include "platform/JsonRecord.h"
#include "state/EventGrowUpInfo.h"

#include <vector>

/// The grow-up event's steps for army units and heroes.
class EventGrowUpInfoKind {
public:
    std::vector<EventGrowUpInfo> unit;
    std::vector<EventGrowUpInfo> hero;
};
ZUG_JSON_DECLARE(EventGrowUpInfoKind)
