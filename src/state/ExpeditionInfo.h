#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One expedition definition.
class ExpeditionInfo {
public:
    /// Expedition number (1 to 3).
    int idx = 0;
    /// Fewest heroes that may be sent.
    int hero_min = 0;
    /// Most heroes that may be sent.
    int hero_max = 0;
    /// Currency of the unlock price: "r" gems, "g" gold.
    std::string open_price_type;
    /// Unlock price.
    int open_price_count = 0;
    /// Localisation key of the name.
    int string_code = 0;
    /// The favoured element: 1 fire, 2 water, 3 wood.
    int hero_specificity = 0;
    /// Read by nothing.
    int success_max_rate = 0;
    /// Key of the expedition's rows among the rewards.
    int reward_idx = 0;
    /// Duration in hours.
    int expedition_duration = 0;
};
ZUG_JSON_DECLARE(ExpeditionInfo)
