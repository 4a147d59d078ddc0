#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>

/// One timed reward-chest slot as the server sends it.
class RewardChest {
public:
    /// The chest item code.
    int pkgCode = 0;
    /// Windows file time of the slot's start.
    std::int64_t slotTimeLong = 0;
    int count = 0;
};
ZUG_JSON_DECLARE(RewardChest)
