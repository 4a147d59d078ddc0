#pragma once

#include "platform/JsonRecord.h"
#include "state/HallofFame.h"

#include <vector>

/// One finished arena season of the hall of fame.
class HallofFameData {
public:
    /// The season number (its arena table row has the key season + 1000).
    int season = 0;
    /// The leading players in rank order.
    std::vector<HallofFame> users;
};
ZUG_JSON_DECLARE(HallofFameData)
