#pragma once

#include "platform/JsonRecord.h"

/// Which daily-deal slots have been bought today (1 = bought).
class DailyDealHistory {
public:
    int is_purchased_item_0 = 0;
    int is_purchased_item_1 = 0;
    int is_purchased_item_2 = 0;
};
ZUG_JSON_DECLARE(DailyDealHistory)
