#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "state/ShopDailyDeal.h"
#include "state/ShopFreeGold.h"

/// The lobby's device-side record of the daily shop offers: the free gold claims, the two daily
/// deals drawn from gacha box 3300010 and the last free egg, counted in days of the device's
/// clock. Reached through GameData::myShopData, which nothing assigns yet.
class UserShopData {
public:
    static constexpr int kDealBox = 3300010;
    static constexpr int kDealDraws = 500;

    /// Drawn now, a fresh free gold counter, no free egg yet.
    UserShopData();

    /// The current two deals; none until first drawn.
    std::optional<std::vector<ShopDailyDeal>> dailyDeals;
    /// Windows file time of the last draw of the deals.
    std::int64_t addTimeLong = 0;
    std::optional<ShopFreeGold> freeGold;
    /// Windows file time of the last free egg; 0 when never.
    std::int64_t freeEggTimeLong = 0;

    /// Whether a new day has begun since `last` on the device clock: the calendar dates differ
    /// (so a new day starts at a month's end as on any other day).
    static bool IsNewDay(platform::DateTime last, platform::DateTime now);

    /// The free gold counter, made when missing and renewed on a new day.
    ShopFreeGold& GetFreeGold();
    /// A fresh counter on a new day since its last renewal: true then.
    bool RenewFreeGold();
    /// New deals on a new day since the last draw: true then.
    bool RenewDailyDeals();
    /// Draws two different deals from the deal box (the second draw repeated while it equals
    /// the first, at most 500 times). A drawn code without a shop row gives no deal.
    void ResetDailyDeals();
    /// Counts one purchase on every deal of the shop row; whether the last of them had room
    /// (false when none matches).
    bool AddDailyDealPurchaseCount(int _shopIndex);

    platform::DateTime GetSlotTime() const;
    void SetSlotTime(platform::DateTime _slotTime);
    platform::DateTime GetFreeEggTime() const;
    void SetFreeEggTime(platform::DateTime _time);
    /// From now to the next midnight of the device clock.
    platform::TimeSpan GetLeftTime() const;
};
