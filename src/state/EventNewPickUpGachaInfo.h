#pragma once

#include "platform/JsonRecord.h"
#include "state/EventCeilingReward.h"
#include "state/EventNewPickUpGachaCode.h"

#include <vector>

/// The new pick-up event's codes and ceiling rewards.
class EventNewPickUpGachaInfo {
public:
    EventNewPickUpGachaCode gachaCode;
    std::vector<EventCeilingReward> ceilingReward;
};
ZUG_JSON_DECLARE(EventNewPickUpGachaInfo)
