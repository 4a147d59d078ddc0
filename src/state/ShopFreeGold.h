#pragma once

#include <cstdint>

#include "platform/DateTime.h"

/// The daily free gold claim of the local shop-day record: 3 claims a day.
class ShopFreeGold {
public:
    /// 3 claims, none used, renewed now (device time).
    ShopFreeGold();

    int maxPurchaseCount = 3;
    int currentPurchaseCount = 0;
    /// Windows file time of the last renewal.
    std::int64_t lastRenewTime = 0;

    platform::DateTime GetLastRenewTime() const;
    void SetLastRenewTime(platform::DateTime _time);
};
