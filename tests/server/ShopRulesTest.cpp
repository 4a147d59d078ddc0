// The shop family's rules over TLS, sent by the client's own request routines and read back by
// its readers: prices from the catalogues, limits at their edges, the day's reset at 03:00, the
// gacha at the pools' odds with the units it names, event ceilings, and the reward chests.
#include <gtest/gtest.h>

#include <map>

#include "TlsRequestFixture.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"

namespace {

using servertest::TlsRequestTest;

class ShopRulesTest : public TlsRequestTest {
protected:
    // Counts the unit rows an account holds. A fresh account already has some (the package test
    // below reckons with 5), so a test on pulls compares against that count or against one taken
    // beforehand.
    std::int64_t Units(std::int64_t usn) {
        return store_.Integer("SELECT COUNT(*) FROM units WHERE usn = ?", usn);
    }
};

// Each case signs in under its own platform id and sets both balances outright, so no case
// inherits money or purchase history from the one before. The two balances afterwards matter as
// much as the reply: a "0" must leave gold and gems exactly as they were.
TEST_F(ShopRulesTest, APurchaseIsPaidAtTheCataloguePriceWithinItsLimit) {
    struct Case {
        const char* name;
        int itemCode;
        int count;
        std::int64_t gold;
        std::int64_t gems;
        const char* reply;
        std::int64_t goldAfter;
        std::int64_t gemsAfter;
    };
    // The two gold chest rows pin the price from both sides: 499 gems are refused and stay 499,
    // 500 gems are taken in full and bring 31000 gold. Two sacks multiply price and goods alike:
    // 250 - 2 * 100 leaves 50 gems, and 2 * 5000 makes 10000 gold. A count of 0 must be refused,
    // not answered as a purchase that cost nothing.
    const Case cases[] = {
        {"a gold sack for gems", 2010102, 1, 0, 100, "1", 5000, 0},
        {"a gold chest the gems do not pay for", 2010103, 1, 0, 499, "0", 0, 499},
        {"the gold chest with its bonus", 2010103, 1, 0, 500, "1", 31000, 0},
        {"gems paid in gold, with their bonus", 2020102, 1, 50000, 0, "1", 0, 310},
        {"two at once cost twice", 2010102, 2, 0, 250, "1", 10000, 50},
        {"none is no purchase", 2010102, 0, 0, 100, "0", 0, 100},
        {"a code the shop does not sell", 2010006, 1, 0, 100, "0", 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto usn = SignIn(std::string("buyer ") + c.name);
        store_.SetMoney(usn, "gold", c.gold);
        store_.SetMoney(usn, "cash", c.gems);
        EXPECT_EQ(
            Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = c.itemCode, .itemCount = c.count}),
            c.reply);
        EXPECT_EQ(store_.Gold(usn), c.goldAfter);
        EXPECT_EQ(store_.Cash(usn), c.gemsAfter);
    }
}

TEST_F(ShopRulesTest, ALimitedPackageSellsOnceAndTheListShowsIt) {
    const auto usn = SignIn("package");
    store_.SetMoney(usn, "cash", 5000);
    // The limited package: a ten-pull and 500 gems, at most once.
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 3100007, .itemCount = 1}), "1");
    // The package both costs gems and contains them: 5000 - 980 + 500 = 4520.
    EXPECT_EQ(store_.Cash(usn), 5000 - 980 + 500);
    EXPECT_EQ(Units(usn), 5 + 10) << "the ten-pull inside is pulled at once";
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 3100007, .itemCount = 1}), "0");
    // Still 4520: the refused second purchase neither charges the 980 nor pays out the 500 again.
    EXPECT_EQ(store_.Cash(usn), 5000 - 980 + 500);
    const auto list = ShopRequests::ReadShopList(Reply(ShopRequests::RequestGetShopList{}));
    ASSERT_TRUE(list);
    // One history row after two attempts, with a count of 1 below: the refused attempt leaves no
    // trace in the list the client reads.
    ASSERT_EQ(list->p_history.size(), 1u);
    EXPECT_EQ(list->p_history[0].package_code, 3100007);
    EXPECT_EQ(list->p_history[0].purchase_count, 1);
    EXPECT_EQ(list->v_remain, -1);
    // The level pass package opens the paid track.
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 3100003, .itemCount = 1}), "1");
    EXPECT_EQ(store_.Integer("SELECT is_purchased_growup FROM users WHERE usn = ?", usn), 1);
}

// The rules take their time from store_.now, so the test crosses the day's edge by moving that
// value instead of waiting. The day begins at 03:00, not at midnight: a gift taken at 08:00 is
// still taken at 02:59:59 the next morning.
TEST_F(ShopRulesTest, AFreeRowIsAGiftOfTheDayUntilTheResetAtThree) {
    const auto usn = SignIn("gift");
    store_.now = 1'800'000'000;  // 2027-01-15 08:00 UTC
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 2020101, .itemCount = 1}), "1");
    // No money is set here: 100 is what a new account starts with and 20 is the gift.
    EXPECT_EQ(store_.Cash(usn), 100 + 20);
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 2020101, .itemCount = 1}), "0");
    // From 08:00 to the next 03:00 is 19 hours, so 19 * 3600 - 1 is the last second of the same
    // day.
    store_.now = 1'800'000'000 + 19 * 3600 - 1;  // 02:59:59 the next morning: the same day
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 2020101, .itemCount = 1}), "0");
    store_.now += 1;  // 03:00: a new day
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseIngame{.itemCode = 2020101, .itemCount = 1}), "1");
    // Two gifts of 20 on top of the first 100. The two refusals in between added nothing.
    EXPECT_EQ(store_.Cash(usn), 100 + 40);
}

// Follows one account through a whole day of deals, so the steps depend on their order: the
// balances and the bought flags of one step are what the next one starts from.
TEST_F(ShopRulesTest, DailyDealsAreBoughtOnceADayAndARefreshIsPaid) {
    const auto usn = SignIn("deals");
    store_.now = 1'800'000'000;
    // Exactly the price of the slot 1 deal, so its purchase must bring the gold to 0. The gems
    // stay at the 100 a new account has, which pays for one refresh at 100 and not for a second.
    store_.SetMoney(usn, "gold", 3000);
    auto deals = ShopRequests::ReadDailyDeal(Reply(ShopRequests::RequestGetDailyDeal{}));
    ASSERT_TRUE(deals);
    EXPECT_EQ(deals->item1, 100201);
    EXPECT_EQ(deals->refreshPrice, 100);
    // Slot 1 at the item table's price (3000 gold), once; a code that is not the slot's is
    // refused.
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 100301, .ItemIndex = 1}),
              "0");
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 100201, .ItemIndex = 1}),
              "1");
    EXPECT_EQ(store_.Gold(usn), 0);
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 100201, .ItemIndex = 1}),
              "0");
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 2010101, .ItemIndex = 0}),
              "1");
    // Slot 1 had emptied the gold, so these 500 can come from nothing but the gift in slot 0.
    EXPECT_EQ(store_.Gold(usn), 500) << "the free gift";
    deals = ShopRequests::ReadDailyDeal(Reply(ShopRequests::RequestGetDailyDeal{}));
    // The history is checked for being empty before its first row is read below; the assertion
    // ends the test there instead of indexing into nothing.
    ASSERT_TRUE(deals && !deals->d_history.empty());
    EXPECT_EQ(deals->d_history[0].is_purchased_item_0, 1);
    EXPECT_EQ(deals->d_history[0].is_purchased_item_1, 1);
    // A refresh takes its gems and offers new deals; the gift stays taken.
    deals = ShopRequests::ReadDailyDeal(Reply(ShopRequests::RequestGetDailyDealRefresh{}));
    ASSERT_TRUE(deals && !deals->d_history.empty());
    EXPECT_EQ(store_.Cash(usn), 0);
    EXPECT_EQ(deals->d_history[0].is_purchased_item_0, 1);
    // The flag belongs to the deal, not to the slot for the day: slot 1 was bought before the
    // refresh and can be bought again with its new item, while the gift in slot 0 keeps its flag.
    EXPECT_EQ(deals->d_history[0].is_purchased_item_1, 0);
    EXPECT_NE(deals->item1, deals->item2);
    // A copy, because deals is overwritten by the next reply and the comparison needs the items
    // from before it.
    const auto refreshed = *deals;
    // Without the gems the deals stay as they are.
    deals = ShopRequests::ReadDailyDeal(Reply(ShopRequests::RequestGetDailyDealRefresh{}));
    ASSERT_TRUE(deals);
    EXPECT_EQ(deals->item1, refreshed.item1);
    EXPECT_EQ(deals->item2, refreshed.item2);
    // At 03:00 the day's deals start again.
    store_.now = 1'800'000'000 + 19 * 3600;
    deals = ShopRequests::ReadDailyDeal(Reply(ShopRequests::RequestGetDailyDeal{}));
    ASSERT_TRUE(deals && !deals->d_history.empty());
    // The new day is back at the first deal, 100201, although the refresh had replaced the deals,
    // and the gift can be taken again.
    EXPECT_EQ(deals->item1, 100201);
    EXPECT_EQ(deals->d_history[0].is_purchased_item_0, 0);
}

// The replies tell two refusals apart: "2" when the account has no tokens to pay with, "0" when
// the offer itself is not to be had.
TEST_F(ShopRulesTest, TheSecretShopTakesHeroTokensWithinEachOffersDailyLimit) {
    const auto usn = SignIn("secret");
    store_.now = 1'800'000'000;
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 4200101, .uiOrder = 1}),
              "2");
    store_.SetMoney(usn, "hero_token", 100);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 4200101, .uiOrder = 1}),
                  "1");
    }
    // Three purchases have left 10 tokens, less than the price of 30, yet the answer is "0" and
    // not "2": the limit is reported ahead of the shortage.
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 4200101, .uiOrder = 1}), "0")
        << "the offer's limit";
    EXPECT_EQ(Reply(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 4200101, .uiOrder = 2}), "0")
        << "not the offer of that slot";
    // 100 - 3 * 30 = 10 tokens, and the 15 pieces below are 3 * 5. Either figure would be off if
    // one of the two refused purchases had gone through.
    EXPECT_EQ(store_.Integer("SELECT hero_token FROM money WHERE usn = ?", usn), 10);
    EXPECT_EQ(
        store_.Integer(
            "SELECT crypto_count FROM hero_pieces WHERE usn = ? AND crypto_code = 4200101", usn),
        15);
    const auto shop = ShopRequests::ReadSecretShop(Reply(ShopRequests::RequestGetSecretShopList{}));
    ASSERT_TRUE(shop);
    // The three purchases are gathered in one row with a count of 3, not listed as three rows.
    ASSERT_EQ(shop->history.size(), 1u);
    EXPECT_EQ(shop->history[0].purchase_count, 3);
    // The offers end at the next reset: the clock stands at 08:00 on the 15th, so that is 03:00 on
    // the 16th.
    EXPECT_EQ(shop->endDate, "2027-01-16 03:00:00");
    EXPECT_TRUE(
        ShopRequests::ReadBadgeShown(Reply(ShopRequests::RequestGetSecretShopEventCheck{})));
}

// Checks a pull from three sides: the reply, the balances and the unit rows. A refusal is still a
// readable reply, just with no item codes, so won = 0 covers it without a separate path for
// errors.
TEST_F(ShopRulesTest, APullIsPaidAndTheUnitsItNamesAreTheOnesTheInventoryGains) {
    struct Case {
        const char* name;
        ShopRequests::UpdateGacha pull;
        std::int64_t gems;
        std::int64_t tickets;
        std::size_t won;
        std::int64_t gemsAfter;
        std::int64_t ticketsAfter;
    };
    // The four numbers of a pull are item code, currency, count and contents code. Currency 1 pays
    // in gems and 0 with a ticket. One pull costs 250 gems, so 249 are refused; ten cost 2500, so
    // 2600 leave 100. The ten-pull code sent with a count of 1 is refused, so the count cannot be
    // used to change what a code costs.
    const Case cases[] = {
        {"one pull for gems", {3300011, 1, 1, 201}, 250, 0, 1, 0, 0},
        {"ten pulls for gems", {3300013, 1, 10, 201}, 2600, 0, 10, 100, 0},
        {"one pull for a royal ticket", {3300011, 0, 1, 201}, 0, 1, 1, 0, 0},
        {"the gems short", {3300011, 1, 1, 201}, 249, 0, 0, 249, 0},
        {"ten for the price of one", {3300013, 1, 1, 201}, 2600, 0, 0, 2600, 0},
        {"a pick-up pull at its pool's price", {3300035, 1, 1, 603}, 200, 0, 1, 0, 0},
        {"a pick-up code that is not the event's", {3300031, 1, 1, 603}, 300, 0, 0, 300, 0},
        {"a mail box the mail did not bring", {3300052, -1, 1, 100}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto usn = SignIn(std::string("pull ") + c.name);
        store_.SetMoney(usn, "cash", c.gems);
        store_.SetMoney(usn, "royal_gacha_ticket", c.tickets);
        // Counted per account before the pull, since a new account does not start without units.
        const auto before = Units(usn);
        const auto gacha = ShopRequests::ReadGacha(Reply(c.pull));
        ASSERT_TRUE(gacha);
        ASSERT_EQ(gacha->itemCode.size(), c.won);
        EXPECT_EQ(Units(usn), before + static_cast<std::int64_t>(c.won));
        EXPECT_EQ(store_.Cash(usn), c.gemsAfter);
        EXPECT_EQ(store_.Integer("SELECT royal_gacha_ticket FROM money WHERE usn = ?", usn),
                  c.ticketsAfter);
        // A refused pull reports no balance, so there is no currency row to read and no new unit
        // to compare.
        if (c.won == 0) {
            EXPECT_TRUE(gacha->currency.empty());
            continue;
        }
        ASSERT_EQ(gacha->currency.size(), 1u);
        EXPECT_EQ(gacha->currency[0].cash, c.gemsAfter) << "the balance after the pull";
        // The codes named are the newest units, one each.
        std::multiset<int> named(gacha->itemCode.begin(), gacha->itemCode.end());
        // Multisets, because a ten-pull can draw the same code twice: plain sets would drop the
        // repeats and hide a wrong number of copies. They also ignore order, which matters as the
        // query lists the newest unit first.
        std::multiset<int> newest;
        for (const auto& row : store_.Db().Query(
                 "SELECT char_code FROM units WHERE usn = ? ORDER BY army_idx DESC LIMIT ?",
                 {usn, static_cast<std::int64_t>(c.won)})) {
            newest.insert(static_cast<int>(ServerDatabase::Integer(row[0])));
        }
        EXPECT_EQ(named, newest);
    }
}

TEST_F(ShopRulesTest, PullsFollowThePoolsOdds) {
    const auto usn = SignIn("odds");
    // A ten-pull costs 2500 gems, so this pays for exactly 200 of them. If one were refused, the
    // total below would miss 2000.
    store_.SetMoney(usn, "cash", 2500 * 200);
    std::map<int, int> seen;
    for (int n = 0; n < 200; ++n) {
        const auto gacha = ShopRequests::ReadGacha(Reply(ShopRequests::UpdateGacha{
            .itemCode = 3300013, .isUseCurrency = 1, .count = 10, .contentsCode = 201}));
        ASSERT_TRUE(gacha);
        for (const int code : gacha->itemCode) {
            ++seen[code];
        }
    }
    // 2000 pulls of the weights 50, 30, 15 and 5: each share within a few points of its odds.
    const std::pair<int, double> odds[] = {
        {100101, 0.50}, {100201, 0.30}, {100301, 0.15}, {100401, 0.05}};
    int total = 0;
    for (const auto& [code, count] : seen) {
        total += count;
    }
    ASSERT_EQ(total, 2000);
    for (const auto& [code, share] : odds) {
        // On 2000 pulls the 50 percent code is expected 1000 times and passes from 930 to 1070,
        // about three standard deviations either way. A code that was not drawn at all is added
        // here with a count of 0 and fails, because even the smallest share, 0.05, is further from
        // 0 than the tolerance.
        EXPECT_NEAR(seen[code] / 2000.0, share, 0.035) << code;
    }
}

// The ceiling is reached by pulls made under different codes and paid in different ways: ten for
// gems under 3300032 and one for a ticket under 3300031 make 11. That passes the step at 10 and
// not the one at 30.
TEST_F(ShopRulesTest, AHeroEventCountsPullsPerUserAndPaysEachCeilingOnce) {
    const auto usn = SignIn("ceiling");
    store_.now = 1'800'000'000;  // inside the hero event's window
    store_.SetMoney(usn, "cash", 3000);
    store_.SetMoney(usn, "event_gacha_ticket", 1);
    EXPECT_EQ(Reply(ShopRequests::UpdateEventCeiling{
                  .gachaCode = 3300031, .eventType = 7, .pickedCount = 10}),
              "0")
        << "no pulls yet";
    auto gacha = ShopRequests::ReadGacha(Reply(ShopRequests::UpdateEventGacha{
        .itemCode = 3300032, .isUseCurrency = 1, .count = 10, .eventType = 7}));
    ASSERT_TRUE(gacha);
    EXPECT_EQ(gacha->itemCode.size(), 10u);
    gacha = ShopRequests::ReadGacha(Reply(ShopRequests::UpdateEventGacha{
        .itemCode = 3300031, .isUseCurrency = 0, .count = 1, .eventType = 7}));
    ASSERT_TRUE(gacha);
    EXPECT_EQ(gacha->itemCode.size(), 1u) << "paid with the event ticket";
    // The ten-pull took all 3000 gems, so the single pull can only have been paid with the ticket.
    EXPECT_EQ(store_.Cash(usn), 0);
    EXPECT_EQ(Reply(ShopRequests::UpdateEventCeiling{
                  .gachaCode = 3300031, .eventType = 7, .pickedCount = 10}),
              "1");
    EXPECT_EQ(
        store_.Integer(
            "SELECT crypto_count FROM hero_pieces WHERE usn = ? AND crypto_code = 4200301", usn),
        10);
    EXPECT_EQ(Reply(ShopRequests::UpdateEventCeiling{
                  .gachaCode = 3300031, .eventType = 7, .pickedCount = 10}),
              "0")
        << "once";
    EXPECT_EQ(Reply(ShopRequests::UpdateEventCeiling{
                  .gachaCode = 3300031, .eventType = 7, .pickedCount = 30}),
              "0")
        << "11 pulls are not 30";
    // After the event's window nothing of it is sold.
    store_.now = 1'802'000'000;
    // The earlier pulls left 0 gems. With 300 in hand, the unchanged balance below shows that the
    // closed event took nothing.
    store_.SetMoney(usn, "cash", 300);
    gacha = ShopRequests::ReadGacha(Reply(ShopRequests::UpdateEventGacha{
        .itemCode = 3300031, .isUseCurrency = 1, .count = 1, .eventType = 7}));
    ASSERT_TRUE(gacha);
    EXPECT_TRUE(gacha->itemCode.empty());
    EXPECT_EQ(store_.Cash(usn), 300);
}

// The clock stands still for the whole test, so no chest becomes free by waiting: the first is
// opened for gems and the second after a video.
TEST_F(ShopRulesTest, AChestOpensFreeAfterItsCoolDownAndEarlierAtTheServersPrice) {
    const auto usn = SignIn("chest");
    store_.now = 1'800'000'000;
    store_.SetMoney(usn, "cash", 100);
    // A stage's chest goes through the ledger: the grant takes it once.
    store_.Db().Query(
        "INSERT INTO reward_ledger (usn, kind, code, amount, created_at) VALUES (?, 'box', "
        "3300041, 2, 0)",
        {usn});
    EXPECT_EQ(Reply(ShopRequests::UpdateGachaBox{.pkgCode = 3300041, .count = 2}), "1");
    EXPECT_EQ(Reply(ShopRequests::UpdateGachaBox{.pkgCode = 3300041, .count = 2}), "0");
    auto chests = ShopRequests::ReadGachaBoxes(Reply(ShopRequests::RequestGetGachaBox{}));
    ASSERT_TRUE(chests && chests->rewardChests.size() == 1u);
    EXPECT_EQ(chests->rewardChests[0].count, 2);
    // Free before its hour: refused; paid: 60 minutes left cost 12 gems, whatever is offered.
    EXPECT_TRUE(!ShopRequests::ReadOpenedBox(
        Reply(ShopRequests::UpdateOpenGachaBox{.pkgCode = 3300041, .currency = 0})));
    const auto won = ShopRequests::ReadOpenedBox(
        Reply(ShopRequests::UpdateOpenGachaBox{.pkgCode = 3300041, .currency = 1}));
    ASSERT_TRUE(won);
    EXPECT_EQ(store_.Cash(usn), 100 - 12);
    // The next chest's hour runs from now; a video takes 60 minutes off.
    EXPECT_EQ(Reply(ShopRequests::UpdateCommercialGachaBoxTime{.pkgCode = 3300041}), "1");
    EXPECT_TRUE(ShopRequests::ReadOpenedBox(
        Reply(ShopRequests::UpdateOpenGachaBox{.pkgCode = 3300041, .currency = 0})));
    // Still 88 gems: the second chest was opened by the video alone, not charged as the first one
    // was.
    EXPECT_EQ(store_.Cash(usn), 100 - 12);
    // Two chests were granted and two are open, so this refusal is about the stock and not about
    // the time left.
    EXPECT_TRUE(!ShopRequests::ReadOpenedBox(
        Reply(ShopRequests::UpdateOpenGachaBox{.pkgCode = 3300041, .currency = 0})))
        << "no chest left";
}

}  // namespace
