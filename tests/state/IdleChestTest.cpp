// The idle chest: what it holds after a time away with the ad, VIP and pet bonuses, how the time
// is capped and what a collection books and reports.

#include "platform/JsonRecord.h"
#include "state/RequestFixture.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

Pet PetRow(int group, const char* content, int currency, int amount) {
    Pet pet;
    pet.unitGroup = group;
    pet.content = content;
    pet.currency = currency;
    pet.amount = amount;
    return pet;
}

// Pet groups of the fixture: 1 and 2 add 10 % gold, 3 adds 20 % gems, 4 is no idle-chest pet and
// 5 has no row.
class IdleChestTest : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        auto pets = std::make_shared<PetData>();
        pets->pet = {PetRow(1, "idlebox", 2, 10), PetRow(2, "idlebox", 2, 10),
                     PetRow(3, "idlebox", 1, 20), PetRow(4, "attack", 2, 50)};
        GameBalance::petData = pets;
    }

    /// The chest collected `minutes` before the server clock (after it, when negative).
    void Away(double minutes) {
        data_->chestCollectTime = kCollected;
        data_->SetServerTime(kCollected.AddMinutes(minutes));
    }
    void OwnPets(const std::vector<int>& groups) {
        UserPetData owned;
        for (int group : groups) {
            owned.userPetList.push_back(UserPet{group, 0, ""});
        }
        data_->SetUserPet(owned);
    }

    const platform::DateTime kCollected{2026, 5, 1, 9, 0, 0};
};

TEST_F(IdleChestTest, TheChestHoldsTheBaseAndEachBonusThatApplies) {
    const struct {
        const char* name;
        double minutes;
        bool ad;
        bool applyVIP;
        bool vip;
        std::vector<int> pets;
        int minute;
        int coin;
        int cash;
    } cases[] = {
        {"just collected", 0, true, true, true, {1, 3}, 0, 0, 0},
        {"59 minutes", 59, false, true, false, {}, 59, 491, 4},
        {"an hour", 60, false, true, false, {}, 60, 500, 5},
        {"an hour with the ad", 60, true, true, false, {}, 60, 750, 7},
        {"an hour with the ad and VIP", 60, true, true, true, {}, 60, 1000, 9},
        {"VIP asked for but not bought", 60, false, true, false, {}, 60, 500, 5},
        {"VIP bought but not asked for", 60, false, false, true, {}, 60, 500, 5},
        {"a day", 24 * 60, false, true, false, {}, 1440, 12000, 120},
        {"30 hours stop at a day", 30 * 60, false, true, false, {}, 1440, 12000, 120},
        {"collected after the server clock", -90, true, true, true, {1, 3}, 0, 0, 0},
        {"a gold pet", 120, false, true, false, {1}, 120, 1100, 10},
        {"two gold pets add their bonus each", 120, false, true, false, {1, 2}, 120, 1200, 10},
        {"a gem pet", 120, false, true, false, {3}, 120, 1000, 12},
        {"the pet bonus in single precision", 59, false, true, false, {1}, 59, 540, 4},
        {"pets of other content or without a row", 120, false, true, false, {4, 5}, 120, 1000, 10},
        {"every bonus", 60, true, true, true, {1, 3}, 60, 1050, 10},
    };
    for (const auto& c : cases) {
        Away(c.minutes);
        data_->SetIsPurchasedVIP(c.vip);
        OwnPets(c.pets);
        EXPECT_EQ(data_->GetIdleChestMinute(), c.minute) << c.name;
        EXPECT_EQ(data_->GetIdleChestCoin(c.ad, c.applyVIP, true), c.coin) << c.name;
        EXPECT_EQ(data_->GetIdleChestCash(c.ad, c.applyVIP, true), c.cash) << c.name;
    }

    // The parts for display: VIP without looking at the flag, the pets alone.
    Away(120);
    data_->SetIsPurchasedVIP(false);
    OwnPets({1, 3});
    EXPECT_EQ(data_->GetIdleCoinVIPBonus(), 500);
    EXPECT_EQ(data_->GetIdleCashVIPBonus(), 5);
    EXPECT_EQ(data_->GetIdleCoinPetBonus(), 100);
    EXPECT_EQ(data_->GetIdleCashPetBonus(), 2);
    EXPECT_EQ(data_->GetIdleChestCoin(false, true, false), 1000);  // pets not applied
    data_->_userPetData.reset();
    EXPECT_EQ(data_->GetIdleCoinPetBonus(), 0);
    EXPECT_EQ(data_->GetIdleChestCoin(false, true, true), 1000);
}

TEST_F(IdleChestTest, TheTimeAwayStopsAtExactlyADayOnceItsMinutesPassOne) {
    const struct {
        const char* name;
        double minutes;
        platform::TimeSpan shown;
    } cases[] = {
        {"59 minutes", 59, platform::TimeSpan::FromMinutes(59)},
        {"a day and 30 seconds", 24 * 60 + 0.5,
         platform::TimeSpan::FromMinutes(24 * 60) + platform::TimeSpan::FromSeconds(30)},
        {"a day and a minute", 24 * 60 + 1, platform::TimeSpan::FromHours(24)},
        {"30 hours", 30 * 60, platform::TimeSpan::FromHours(24)},
        {"collected after the server clock", -5, platform::TimeSpan::FromTicks(0)},
    };
    for (const auto& c : cases) {
        Away(c.minutes);
        EXPECT_EQ(data_->GetIdleChestTime().Ticks(), c.shown.Ticks()) << c.name;
    }
    Away(24 * 60 + 0.5);
    EXPECT_EQ(data_->GetIdleChestMinute(), 1440);
}

TEST_F(IdleChestTest, ACollectionBooksWhatTheServerTookAndNothingOnAFailure) {
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
    data_->SetIsPurchasedVIP(true);
    OwnPets({1});
    Away(60);
    std::vector<bool> reported;
    const auto report = [&reported](const WebRequestPtr& request) {
        reported.push_back(request->Succeeded());
    };
    // A failed report leaves the chest and the money as they were.
    transport_->ScriptFailure();
    data_->CollectIdleChest(report, true);
    ASSERT_EQ(Sent(), std::vector<std::string>{"PUT users/collectTime/77"});
    EXPECT_EQ(transport_->Requests().front()->Body(),
              std::optional<std::string>(R"({"gold":"1050","cash":"9","isSawAD":"1"})"));
    H().StepFrames(2);
    EXPECT_EQ(reported, std::vector<bool>{false});
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(data_->Cash(), 50);
    EXPECT_EQ(data_->GetIdleChestMinute(), 60);

    // Once the server takes it, what was sent is booked and the chest starts again from the
    // moment of the sending.
    Away(60);
    transport_->Script({.body = "1"});
    data_->CollectIdleChest(report, true);
    H().StepFrames(2);
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_EQ(data_->Coin(), 1000 + 1050);
    EXPECT_EQ(data_->Cash(), 50 + 9);
    EXPECT_EQ(data_->chestCollectTime, kCollected.AddMinutes(60));

    // Without a money record the time still moves and the report still goes.
    data_->_moneyData.reset();
    data_->SetIsPurchasedVIP(false);
    Away(120);
    transport_->Script({.body = "1"});
    data_->CollectIdleChest(nullptr, false);
    EXPECT_EQ(transport_->Requests().back()->Body(),
              std::optional<std::string>(R"({"gold":"1100","cash":"10","isSawAD":"0"})"));
    H().StepFrames(2);
    EXPECT_FALSE(data_->Money());
    EXPECT_EQ(data_->chestCollectTime, kCollected.AddMinutes(120));
}

}  // namespace
