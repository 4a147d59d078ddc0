#pragma once

#include <cstdint>
#include <vector>

class Pet;

/// The idle chest's reward rule, the one form that the client shows and the local game server
/// pays. An hour of waiting gives the table's amount per hour, up to the table's cap; a watched
/// video and a VIP purchase each add half of it, and every idle-box pet of the currency adds its
/// percentage.
struct IdleChestReward {
    /// The currency codes of the pet rows (and of the chest's two amounts).
    static constexpr int kGems = 1;
    static constexpr int kGold = 2;

    /// The minutes that count: the time waited, from 0 (a clock set back counts as no waiting) to
    /// GameBalance::MAXIDLECHESTMINUTES.
    static int Minutes(std::int64_t elapsedMinutes);
    /// The base amount for `minutes` counted minutes at `perHour` an hour (integer division).
    static int Base(int minutes, int perHour);
    /// The video's or the VIP's bonus: half the base, cut to a whole number.
    static int Half(int base);
    /// Whether the pet row gives the idle box a bonus in `currency`.
    static bool IsIdleBoxPet(const Pet* row, int currency);
    /// The bonus of the idle-box pets among `pets` (rows of the player's pets; null entries count
    /// for nothing) in `currency`: each its percentage of the base, cut to a whole number.
    static int PetBonus(int base, const std::vector<const Pet*>& pets, int currency);
    /// The base with the video's and the VIP's halves when they apply, and the pets' bonus.
    static std::int64_t Total(int base, bool videoWatched, bool vip,
                              const std::vector<const Pet*>& pets, int currency);
};
