#pragma once

#include "platform/JsonRecord.h"

/// The player's pulls in an event gacha.
class EventGachaUserCount {
public:
    /// Pulls so far; the first row is read.
    int picked_count = 0;
};
ZUG_JSON_DECLARE(EventGachaUserCount)
