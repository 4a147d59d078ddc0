#pragma once

#include "platform/JsonRecord.h"

/// Which expedition slots the player has unlocked.
class ExpeditionUserPurchase {
public:
    /// Non-zero when the slot of expedition 1 is unlocked.
    int expedition_idx_1 = 0;
    int expedition_idx_2 = 0;
    int expedition_idx_3 = 0;
};
ZUG_JSON_DECLARE(ExpeditionUserPurchase)
