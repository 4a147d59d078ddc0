#pragma once

#include "platform/JsonRecord.h"
#include "state/EventDaily.h"
#include "state/EventGrowUp.h"
#include "state/EventHeroGacha.h"
#include "state/EventNewPickUpGacha.h"
#include "state/EventPickUpGacha.h"

/// The event window's definitions and state, one block per event kind.
class EventInfoData {
public:
    /// Event attendance.
    EventDaily type1;
    /// Grow-up event.
    EventGrowUp type2;
    /// Pick-up gacha.
    EventPickUpGacha type3;
    /// Hero gacha.
    EventHeroGacha type7;
    /// New pick-up gacha.
    EventNewPickUpGacha type8;
};
ZUG_JSON_DECLARE(EventInfoData)
