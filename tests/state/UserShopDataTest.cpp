// The local shop-day record: its day rule on the device clock (calendar dates, a month's end
// included), the free gold renewal and the time left to midnight.

#include <gtest/gtest.h>

#include "state/UserShopData.h"
#include "support/GameHarness.h"

namespace {

using platform::DateTime;

// The replacement clock is installed through a static call and so outlives the fixture; TearDown
// passes an empty provider to keep one test's fixed time out of the next.
class UserShopDataTest : public testsupport::GameTest {
protected:
    void TearDown() override { DateTime::SetNowProviderForTests({}); }
    void SetNow(DateTime now) {
        // The lambda holds its own copy of the time, because the parameter is gone once SetNow
        // returns.
        DateTime::SetNowProviderForTests([now] { return now; });
    }
};

TEST_F(UserShopDataTest, ANewDayBeginsWithTheNextCalendarDate) {
    struct Case {
        const char* name;
        DateTime last;
        DateTime now;
        bool newDay;
    };
    for (const Case& c : {
             // Elapsed time does not decide: 23 hours 40 minutes within one date is no new day,
             // while 20 minutes across midnight is. At a month's end the day number falls from 31
             // to 1, so comparing day numbers alone would fail, and a clock set back must not
             // count either.
             Case{"same day", {2026, 5, 5, 0, 10, 0}, {2026, 5, 5, 23, 50, 0}, false},
             Case{"past midnight", {2026, 5, 5, 23, 50, 0}, {2026, 5, 6, 0, 10, 0}, true},
             Case{"month's end", {2026, 5, 31, 22, 0, 0}, {2026, 6, 1, 3, 0, 0}, true},
             Case{"year's end", {2026, 12, 31, 23, 0, 0}, {2027, 1, 1, 1, 0, 0}, true},
             Case{"two days later", {2026, 5, 31, 22, 0, 0}, {2026, 6, 2, 23, 0, 0}, true},
             Case{"a clock set back", {2026, 5, 6, 1, 0, 0}, {2026, 5, 5, 23, 0, 0}, false},
         }) {
        EXPECT_EQ(UserShopData::IsNewDay(c.last, c.now), c.newDay) << c.name;
    }
}

TEST_F(UserShopDataTest, TheFreeGoldReturnsOnANewDayAndTheLeftTimeEndsAtMidnight) {
    SetNow({2026, 5, 31, 18, 0, 0});
    UserShopData shop;
    // The count is written through the returned reference, and the next line proves that it
    // reached the record.
    shop.GetFreeGold().currentPurchaseCount = 2;
    EXPECT_EQ(shop.GetFreeGold().currentPurchaseCount, 2);
    EXPECT_EQ(shop.GetLeftTime().TotalHours(), 6.0);
    SetNow({2026, 6, 1, 1, 0, 0});
    // No reset is called: reading the free gold after the date has changed is enough to bring the
    // count from 2 to 0.
    EXPECT_EQ(shop.GetFreeGold().currentPurchaseCount, 0);
    EXPECT_EQ(shop.GetFreeGold().maxPurchaseCount, 3);

    ShopDailyDeal deal(2040001, 100, 7);
    EXPECT_TRUE(deal.AddPurchaseCount());
    EXPECT_FALSE(deal.AddPurchaseCount());
    shop.dailyDeals = std::vector<ShopDailyDeal>{ShopDailyDeal(1, 10, 7), ShopDailyDeal(2, 20, 8)};
    // The argument matches the last constructor value: 7 finds the first deal, which takes one
    // purchase and refuses a second, and 9 finds none.
    EXPECT_TRUE(shop.AddDailyDealPurchaseCount(7));
    EXPECT_FALSE(shop.AddDailyDealPurchaseCount(7));
    EXPECT_FALSE(shop.AddDailyDealPurchaseCount(9));
}

}  // namespace
