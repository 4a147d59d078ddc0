#pragma once

#include "platform/DateTime.h"
#include "platform/JsonRecord.h"
#include "platform/TimeSpan.h"

#include <cstdint>

/// One timed reward-chest slot as the server sends it.
class RewardChest {
public:
    static constexpr int kNormalChest = 3300041;
    static constexpr int kHeroChest = 3300042;

    RewardChest() = default;
    /// A chest of the code whose slot starts now (device time), none held.
    explicit RewardChest(int _pkgCode);

    /// The chest item code.
    int pkgCode = 0;
    /// Windows file time of the slot's start.
    std::int64_t slotTimeLong = 0;
    int count = 0;

    /// The base cool-down of a chest code in seconds: 3600 for the normal chest, 21600 for the
    /// hero chest, 0 for any other.
    static int BaseCoolTime(int code);
    /// The slot time as a device-local date and time.
    platform::DateTime GetSlotTime() const;
    /// Stores the slot time as a file time (a time before 1601 keeps the old one).
    void SetSlotTime(platform::DateTime _slotTime);
    /// Moves the slot time `minutes` earlier.
    void DeductCoolTime(int minutes);
    /// Time left until the chest may be opened for free, on the server clock (negative once
    /// passed): the base cool-down, 70 % of it for VIP players, less `bonusValue` percent of
    /// the base while a chest bonus runs.
    platform::TimeSpan GetLeftCoolTime(bool isBonus, int bonusValue) const;
    /// The jewel price of opening now: one per five whole minutes of the base cool-down left on
    /// the server clock, at least 1 while any time is left, 0 once it has passed.
    int GetPaidOpenCashPrice() const;
};
ZUG_JSON_DECLARE(RewardChest)
