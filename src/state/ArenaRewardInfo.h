#pragma once

#include "platform/JsonRecord.h"

/// One granted row of a season reward claim.
class ArenaRewardInfo {
public:
    int retValue = 0;
    int item_code = 0;
    int item_count = 0;
};
ZUG_JSON_DECLARE(ArenaRewardInfo)
