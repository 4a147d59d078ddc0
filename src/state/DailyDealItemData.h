#pragma once

#include "platform/JsonRecord.h"
#include "state/DailyDealHistory.h"

#include <vector>

/// The two daily deals on offer and the refresh price.
class DailyDealItemData {
public:
    /// Item code of deal slot 1.
    int item1 = 0;
    /// Item code of deal slot 2.
    int item2 = 0;
    /// Read by nothing.
    int itemLimit1 = 0;
    /// Read by nothing.
    int itemLimit2 = 0;
    /// Gem price of a refresh.
    int refreshPrice = 0;
    /// Only the first row is read.
    std::vector<DailyDealHistory> d_history;
};
ZUG_JSON_DECLARE(DailyDealItemData)
