/*
 * Checks the idle chest arithmetic in whole numbers: elapsed minutes are clamped, turned into a
 * base at an hourly rate, and raised by up to two halves and by the pets that match the currency.
 */
#include "tables/IdleChestReward.h"

#include <gtest/gtest.h>

#include "tables/GameBalance.h"
#include "tables/PetData.h"

namespace {

Pet IdleBoxPetRow(const char* content, int currency, int amount) {
    Pet pet;
    pet.content = content;
    pet.currency = currency;
    pet.amount = amount;
    return pet;
}

TEST(IdleChestReward, CountsTheMinutesFromNothingUpToTheCap) {
    EXPECT_EQ(IdleChestReward::Minutes(-5), 0);
    EXPECT_EQ(IdleChestReward::Minutes(0), 0);
    EXPECT_EQ(IdleChestReward::Minutes(GameBalance::MAXIDLECHESTMINUTES - 1),
              GameBalance::MAXIDLECHESTMINUTES - 1);
    EXPECT_EQ(IdleChestReward::Minutes(GameBalance::MAXIDLECHESTMINUTES + 1),
              GameBalance::MAXIDLECHESTMINUTES);
    // This value does not fit in 32 bits; its low 32 bits are all zero, so narrowing before the
    // cap would give 0 minutes instead of the maximum.
    EXPECT_EQ(IdleChestReward::Minutes(INT64_C(1) << 40), GameBalance::MAXIDLECHESTMINUTES);
}

TEST(IdleChestReward, AddsTheHalvesAndThePetsOfTheCurrencyOnly) {
    // 59 minutes at 5 an hour is 4 (integer division); its half is 2.
    const int base = IdleChestReward::Base(59, 5);
    EXPECT_EQ(base, 4);
    EXPECT_EQ(IdleChestReward::Half(base), 2);
    EXPECT_EQ(IdleChestReward::Half(1), 0);

    const Pet gems = IdleBoxPetRow("idlebox", IdleChestReward::kGems, 50);
    const Pet gold = IdleBoxPetRow("idlebox", IdleChestReward::kGold, 50);
    const Pet other = IdleBoxPetRow("summon", IdleChestReward::kGems, 50);
    // Only one entry counts for gems: the gold pet fails on currency, the summon pet on content,
    // and the null entry is skipped.
    const std::vector<const Pet*> pets{&gems, &gold, &other, nullptr};
    EXPECT_TRUE(IdleChestReward::IsIdleBoxPet(&gems, IdleChestReward::kGems));
    EXPECT_FALSE(IdleChestReward::IsIdleBoxPet(&other, IdleChestReward::kGems));
    EXPECT_FALSE(IdleChestReward::IsIdleBoxPet(nullptr, IdleChestReward::kGems));
    EXPECT_EQ(IdleChestReward::PetBonus(base, pets, IdleChestReward::kGems), 2);

    EXPECT_EQ(IdleChestReward::Total(base, false, false, {}, IdleChestReward::kGems), 4);
    // Both halves and the pet bonus are taken from the base of 4, not from the growing sum; a
    // second half of 6 would add 3.
    EXPECT_EQ(IdleChestReward::Total(base, true, true, pets, IdleChestReward::kGems),
              4 + 2 + 2 + 2);
    EXPECT_EQ(IdleChestReward::Total(base, true, false, pets, IdleChestReward::kGold), 4 + 2 + 2);
}

}  // namespace
