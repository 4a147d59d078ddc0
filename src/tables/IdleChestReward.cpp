/*
 * Computes the idle chest payout in whole numbers. Minutes bounds the wait, Base turns it into an
 * amount, and Total adds the extras, each worked out from the base and not from the running sum.
 */
#include "tables/IdleChestReward.h"

#include <algorithm>

#include "tables/GameBalance.h"
#include "tables/PetData.h"

int IdleChestReward::Minutes(std::int64_t elapsedMinutes) {
    // Clamping in 64 bits before the cast keeps a very long wait from being cut to a wrong int.
    return static_cast<int>(
        std::clamp<std::int64_t>(elapsedMinutes, 0, GameBalance::MAXIDLECHESTMINUTES));
}

int IdleChestReward::Base(int minutes, int perHour) {
    // Multiplying first keeps part hours: 90 minutes at 25 an hour is 2250 / 60 = 37.
    return minutes * perHour / 60;
}

int IdleChestReward::Half(int base) {
    return static_cast<int>(static_cast<float>(base) * 0.5f);
}

bool IdleChestReward::IsIdleBoxPet(const Pet* row, int currency) {
    return row && row->content == "idlebox" && row->currency == currency;
}

int IdleChestReward::PetBonus(int base, const std::vector<const Pet*>& pets, int currency) {
    int bonus = 0;
    for (const Pet* row : pets) {
        if (IsIdleBoxPet(row, currency)) {
            // Cut per pet, not on the sum: with base 37, two pets of amount 10 give 3 + 3 = 6, not
            // 7.
            bonus += static_cast<int>(static_cast<float>(base) / 100.0f *
                                      static_cast<float>(row->amount));
        }
    }
    return bonus;
}

std::int64_t IdleChestReward::Total(int base, bool videoWatched, bool vip,
                                    const std::vector<const Pet*>& pets, int currency) {
    std::int64_t total = base;
    if (videoWatched) {
        total += Half(base);
    }
    if (vip) {
        total += Half(base);
    }
    // With base 37, video and VIP add 18 each, making 73 before the pets.
    return total + PetBonus(base, pets, currency);
}
