#pragma once

#include "platform/JsonRecord.h"
#include "state/EventCeilingReward.h"
#include "state/EventHeroGachaCode.h"

#include <vector>

/// The hero gacha event's codes and ceiling rewards.
class EventHeroGachaInfo {
public:
    EventHeroGachaCode gachaCode;
    std::vector<EventCeilingReward> ceilingReward;
};
ZUG_JSON_DECLARE(EventHeroGachaInfo)
