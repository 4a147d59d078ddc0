#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One of the player's running expeditions.
class ExpeditionUserInfo {
public:
    int expedition_idx = 0;
    /// Below 900 a good result, below 990 a great one, from 990 a jackpot.
    int success_rate = 0;
    /// When it ends, as a date text.
    std::string expire_date;
};
ZUG_JSON_DECLARE(ExpeditionUserInfo)
