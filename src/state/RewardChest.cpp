/*
 * Works out when a timed chest opens for free and what opening it sooner costs, starting from the
 * stored start of its slot. Both results are computed anew on each call from slotTimeLong and the
 * server's clock, so moving the start earlier shortens the wait and can lower the price at once.
 */
#include "state/RewardChest.h"

#include "platform/JsonRecordImpl.h"
#include "state/GameData.h"

ZUG_JSON_DEFINE(RewardChest, pkgCode, slotTimeLong, count)

RewardChest::RewardChest(int _pkgCode) : pkgCode(_pkgCode) {
    SetSlotTime(platform::DateTime::Now());
}

int RewardChest::BaseCoolTime(int code) {
    switch (code) {
        case kNormalChest:
            return 3600;
        case kHeroChest:
            return 21600;
        default:
            return 0;
    }
}

platform::DateTime RewardChest::GetSlotTime() const {
    return platform::DateTime::FromFileTime(slotTimeLong);
}

void RewardChest::SetSlotTime(platform::DateTime _slotTime) {
    if (const auto fileTime = _slotTime.ToFileTime())
        slotTimeLong = *fileTime;
}

void RewardChest::DeductCoolTime(int minutes) {
    SetSlotTime(GetSlotTime().AddMinutes(-static_cast<double>(minutes)));
}

// Both cuts are taken from the base, so they add up: a VIP's normal chest with a bonus of 20 waits
// 3600 - 1080 - 720 = 1800 seconds.
platform::TimeSpan RewardChest::GetLeftCoolTime(bool isBonus, int bonusValue) const {
    const double base = BaseCoolTime(pkgCode);
    double cool = base;
    if (GameData::GetInstance()->is_purchased_vip)
        cool = base - base * 0.3;
    if (isBonus)
        cool -= base * bonusValue * 0.01;
    const platform::DateTime end = GetSlotTime().AddSeconds(cool);
    return end - GameData::GetInstance()->ServerTime();
}

// VIP and bonus cuts do not count here. With 60 minutes of the base left the price is 12, with 14
// it is 2, and with 4 the 0.8 is cut to 0 and then raised to 1.
int RewardChest::GetPaidOpenCashPrice() const {
    const int base = BaseCoolTime(pkgCode);
    if (base <= 0)
        return 0;
    // The server's clock, as for the time left: a device clock set ahead must not make the
    // opening free.
    const platform::TimeSpan left =
        GetSlotTime().AddSeconds(base) - GameData::GetInstance()->ServerTime();
    int price = static_cast<int>(left.TotalMinutes() * 0.2);
    if (price < 0)
        price = 0;
    if (price == 0 && left.TotalSeconds() > 0)
        price = 1;
    return price;
}
