#pragma once

#include "platform/JsonRecord.h"

/// The reply of the boss-raid result report.
class BossRaidReward {
public:
    /// The reward item (0 none).
    int itemCode = 0;
    int itemCount = 0;
    /// Raid tickets left.
    int ticketCount = 0;
};
ZUG_JSON_DECLARE(BossRaidReward)
