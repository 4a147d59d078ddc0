#pragma once

#include "platform/JsonRecord.h"
#include "state/EventPickUpGachaInfo.h"

/// The pick-up gacha event.
class EventPickUpGacha {
public:
    EventPickUpGachaInfo type3Info;
    /// 1 = running; its tab is offered.
    int isEventAble = 0;
};
ZUG_JSON_DECLARE(EventPickUpGacha)
