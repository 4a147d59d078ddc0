/*
 * Decides by calendar date when the free gold counter and the daily deals are replaced, and stores
 * its own times as file times. The Renew methods compare the last renewal with the current date
 * and do nothing on the same day. GetFreeGold renews before it returns, whereas dailyDeals is read
 * directly, so RenewDailyDeals has to be called first.
 */
#include "state/UserShopData.h"

#include "state/GameData.h"
#include "tables/GameBalance.h"
#include "tables/ShopItemData.h"

namespace {

// A time that has no file time form yields the fallback; both setters pass the old value, which
// thus stays.
std::int64_t FileTimeOf(platform::DateTime time, std::int64_t fallback) {
    return time.ToFileTime().value_or(fallback);
}

}  // namespace

UserShopData::UserShopData() : freeGold(ShopFreeGold()) {
    SetSlotTime(platform::DateTime::Now());
}

// From 23:59 on 31 January to 00:01 on 1 February is a new day; a clock set back to an earlier
// date is not.
bool UserShopData::IsNewDay(platform::DateTime last, platform::DateTime now) {
    return now.Date() > last.Date();
}

ShopFreeGold& UserShopData::GetFreeGold() {
    if (!freeGold)
        freeGold = ShopFreeGold();
    RenewFreeGold();
    return *freeGold;
}

bool UserShopData::RenewFreeGold() {
    if (!freeGold)
        return false;
    if (!IsNewDay(freeGold->GetLastRenewTime(), platform::DateTime::Now()))
        return false;
    freeGold = ShopFreeGold();
    return true;
}

bool UserShopData::RenewDailyDeals() {
    if (!IsNewDay(GetSlotTime(), platform::DateTime::Now()))
        return false;
    ResetDailyDeals();
    return true;
}

void UserShopData::ResetDailyDeals() {
    const GameData* data = GameData::GetInstance();
    const int first = data->GetRandomGachaItemNo(kDealBox);
    int second = data->GetRandomGachaItemNo(kDealBox);
    // The limit ends the loop even when the box keeps giving one code; both deals can then be the
    // same.
    for (int i = 0; i < kDealDraws && second == first; ++i)
        second = data->GetRandomGachaItemNo(kDealBox);
    std::vector<ShopDailyDeal> deals;
    for (const int code : {first, second}) {
        const ShopItem* row =
            GameBalance::shopData ? GameBalance::shopData->GetShopItemByItemIndex(code) : nullptr;
        if (row)
            deals.emplace_back(row->itemCode, static_cast<int>(row->price), row->shopIndex);
    }
    dailyDeals = std::move(deals);
    SetSlotTime(platform::DateTime::Now());
}

bool UserShopData::AddDailyDealPurchaseCount(int _shopIndex) {
    bool result = false;
    if (!dailyDeals)
        return false;
    for (ShopDailyDeal& deal : *dailyDeals) {
        if (deal.shopIndex == _shopIndex)
            result = deal.AddPurchaseCount();
    }
    return result;
}

platform::DateTime UserShopData::GetSlotTime() const {
    return platform::DateTime::FromFileTime(addTimeLong);
}

void UserShopData::SetSlotTime(platform::DateTime _slotTime) {
    addTimeLong = FileTimeOf(_slotTime, addTimeLong);
}

platform::DateTime UserShopData::GetFreeEggTime() const {
    return platform::DateTime::FromFileTime(freeEggTimeLong);
}

void UserShopData::SetFreeEggTime(platform::DateTime _time) {
    freeEggTimeLong = FileTimeOf(_time, freeEggTimeLong);
}

platform::TimeSpan UserShopData::GetLeftTime() const {
    const platform::DateTime now = platform::DateTime::Now();
    // Both terms use one clock reading. At 22:30 the result is 1:30 hours, and exactly at midnight
    // it is 24 hours.
    return now.Date().AddDays(1) - now;
}
