// The shop and gacha requests: what each sends, the re-reads after a purchase in their order, the
// balance a gacha reply brings, the reward-box list, the static shop-row purchase and the readers
// of the replies.

#include "state/GameNetwork.h"
#include "state/InventoryData.h"
#include "state/RequestFamilyFixture.h"
#include "state/RequestRoutine.h"
#include "state/ShopRequests.h"
#include "tables/ShopItemData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the shop and gacha routines by starting each one on data_ and comparing what reaches the
// recording transport_ with the expected texts. Routines start either through Send or through
// GameNetwork::Create and StartOn. Answer then supplies a status and a reply, so the later tests
// can see the follow-up reads, the balance and the moment the callback runs. All tests share the
// balance loaded in SetUp, and tests that change it inside a loop load it again for each case. The
// last two tests call the reply readers directly, without a request.
constexpr std::int64_t kShopFileTime = 133585920000000000;

// The item code is fixed because the tests vary only how the row is paid. The price is a float,
// which lets a case use a fraction such as 300.7.
ShopItem ShopRow(const char* payType, float price) {
    ShopItem item;
    item.itemCode = 3300011;
    item.payType = payType;
    item.price = price;
    return item;
}

class ShopRequestsTest : public RequestFamilyFixture {
protected:
    // The base set-up runs first and the balance is loaded last, so nothing the base does to data_
    // can replace the 5000 gold and 1000 cash that the tests count from.
    void SetUp() override {
        RequestFamilyFixture::SetUp();
        ::Money money;
        money.gold = 5000;
        money.cash = 1000;
        data_->LoadMoneyFromServer(money);
    }
};

// Each row holds a label, the action that starts one routine, the expected method with its path,
// and the expected body. A body of std::nullopt stands for a request that carries none, which is
// the case for the reads.
TEST_F(ShopRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    ExpectSent({
        {"shop list", [&](RequestFixture&) { d.Send(ShopRequests::RequestGetShopList{}); },
         "GET shop/list/77", std::nullopt},
        {"daily deals", [&](RequestFixture&) { d.Send(ShopRequests::RequestGetDailyDeal{}); },
         "GET gacha/dailyDeal/items/77", std::nullopt},
        {"daily deal refresh",
         [&](RequestFixture&) { d.Send(ShopRequests::RequestGetDailyDealRefresh{}); },
         "GET gacha/dailyDeal/refresh/77", std::nullopt},
        {"purchase",
         [&](RequestFixture&) {
             // This purchase goes out as form fields, while the daily deal and secret shop
             // purchases below send JSON.
             d.Send(ShopRequests::UpdatePurchaseIngame{.itemCode = 3300011, .itemCount = 1});
         },
         "POST shop/purchase/ingame/77", "itemCode=3300011&itemCount=1"},
        {"daily deal purchase, free slot",
         [&](RequestFixture&) {
             // Slot 0 is a real slot, so the zero has to appear in the body. The member is spelled
             // ItemIndex but the key on the wire is itemIndex.
             d.Send(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 2010101, .ItemIndex = 0});
         },
         "PUT shop/purchase/dailyDeal/77", R"({"itemCode":2010101,"itemIndex":0})"},
        {"secret shop",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(ShopRequests::RequestGetSecretShopList{})); },
         "GET shop/secret/list/77", std::nullopt},
        {"secret shop purchase",
         [&](RequestFixture&) {
             // Both numbers are quoted here, unlike the daily deal purchase, which sends them
             // bare. The two bodies can't share one writer without keeping that difference.
             d.Send(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 4001, .uiOrder = 2});
         },
         "PUT shop/secret/purchase/77", R"({"itemCode":"4001","uiOrder":"2"})"},
        {"secret shop check (no user id)",
         [&](RequestFixture&) { d.Send(ShopRequests::RequestGetSecretShopEventCheck{}); },
         "GET shop/secret/isEvent", std::nullopt},
        {"ten pulls with tickets",
         [&](RequestFixture&) {
             // isUseCurrency has three values in these tests: 0 for tickets here, -1 for the
             // mailed box that costs nothing, and 1 in the event gacha row. It must therefore stay
             // signed and be sent even when it is zero.
             d.Send(ShopRequests::UpdateGachaToServer{
                 .itemCode = 3300013, .isUseCurrency = 0, .count = 10, .contentsCode = 201});
         },
         "PUT gacha/77", R"({"itemCode":3300013,"isUseCurrency":0,"count":10,"contentsCode":201})"},
        {"a mailed box: nothing paid",
         [&](RequestFixture&) {
             d.Send(ShopRequests::UpdateGachaToServer{
                 .itemCode = 2010301, .isUseCurrency = -1, .count = 1, .contentsCode = 100});
         },
         "PUT gacha/77", R"({"itemCode":2010301,"isUseCurrency":-1,"count":1,"contentsCode":100})"},
        {"event gacha",
         [&](RequestFixture&) {
             // The event variant has its own path and sends eventType where the ordinary gacha
             // sends contentsCode.
             d.Send(ShopRequests::UpdateEventGacha{
                 .itemCode = 8001, .isUseCurrency = 1, .count = 10, .eventType = 8});
         },
         "PUT event/gacha/77", R"({"itemCode":8001,"isUseCurrency":1,"count":10,"eventType":8})"},
        {"event ceiling",
         [&](RequestFixture&) {
             d.Send(ShopRequests::UpdateEventCeiling{
                 .gachaCode = 8001, .eventType = 7, .pickedCount = 50});
         },
         "PUT event/ceiling/77", R"({"gachaCode":8001,"eventType":7,"pickedCount":50})"},
        {"reward boxes", [&](RequestFixture&) { d.Send(ShopRequests::RequestGetGachaBox{}); },
         "GET gacha/box/info/77", std::nullopt},
        {"box grant: a 64-bit file time",
         [&](RequestFixture&) {
             // The slot time is far beyond the 32-bit range, so it must stay a 64-bit integer all
             // the way into the body, where it is written in full digits and without quotes.
             d.Send(ShopRequests::UpdateGachaBox{
                 .pkgCode = 3300041, .slotTimeLong = kShopFileTime, .count = 2});
         },
         "PUT gacha/box/update/77",
         R"({"pkgCode":3300041,"slotTimeLong":133585920000000000,"count":2})"},
        {"box opening, free",
         [&](RequestFixture&) {
             // A free opening still names its currency, as 0. The key is not dropped.
             d.Send(ShopRequests::UpdateOpenGachaBox{
                 .pkgCode = 3300042, .slotTimeLong = kShopFileTime, .currency = 0});
         },
         "PUT gacha/box/open/77",
         R"({"pkgCode":3300042,"slotTimeLong":133585920000000000,"currency":0})"},
        {"box cool-down",
         [&](RequestFixture&) {
             // The expected text is the difference worked out: 133585920000000000 - 36000000000 =
             // 133585884000000000.
             d.Send(ShopRequests::UpdateCommercialGachaBoxTime{
                 .pkgCode = 3300041, .slotTimeLong = kShopFileTime - 36000000000});
         },
         "PUT gacha/box/time/77", R"({"pkgCode":3300041,"slotTimeLong":133585884000000000})"},
        {"unit sale",
         [&](RequestFixture&) {
             // The member names differ from the wire names: itemcode is sent as itemCode and
             // armyindex as armyIdx.
             GameNetwork::Create(ShopRequests::UpdateSellUnit{.itemcode = 1001, .armyindex = 45})
                 .StartOn(d);
         },
         "POST shop/sell/77", "itemCode=1001&armyIdx=45"},
        {"static shop row",
         [&](RequestFixture&) {
             // Only the code and the count leave the client. The pay type and the price of the row
             // stay out of the body, although the local payment tested further down depends on
             // them.
             GameNetwork::Create(
                 ShopRequests::UpdatePurchaseItem{.item = ShopRow("r", 300), .itemCount = 1})
                 .StartOn(d);
         },
         "POST shop/purchase/77", "itemCode=3300011&itemCount=1"},
    });
    // Sending the secret shop list reports whether it could start. With the user id 77 it returned
    // true in the table above; without an id there is nothing to put at the end of the path and it
    // returns false.
    d.userId.reset();
    EXPECT_FALSE(d.Send(ShopRequests::RequestGetSecretShopList{}));
}

// Fixes the order after a successful purchase: the purchase itself, then the money, then the
// inventory, then the caller's callback. A screen that redraws in its callback relies on the
// re-reads having been started by then.
TEST_F(ShopRequestsTest, PurchasesReReadMoneyThenInventoryAfterSuccessBeforeTheirCallback) {
    const std::string money = "GET users/currency/all/77";
    const std::string inventory = "GET users/inventoryall/77";
    using Start = std::function<void(PlainCallback)>;
    // start receives the callback to pass on, so one loop can drive routines with different
    // arguments. reReads lists just the follow-up requests, in the order they must start.
    const struct {
        const char* name;
        Start start;
        std::vector<std::string> reReads;
    } cases[] = {
        {"daily deal refresh",
         [&](PlainCallback c) { data_->Send(ShopRequests::RequestGetDailyDealRefresh{}, c); },
         {money}},
        {"purchase",
         [&](PlainCallback c) {
             data_->Send(ShopRequests::UpdatePurchaseIngame{.itemCode = 1, .itemCount = 1}, c);
         },
         {money, inventory}},
        {"daily deal purchase",
         [&](PlainCallback c) {
             data_->Send(ShopRequests::UpdatePurchaseDailyDeal{.itemCode = 1, .ItemIndex = 1}, c);
         },
         {money, inventory}},
        {"box opening",
         [&](PlainCallback c) {
             data_->Send(
                 ShopRequests::UpdateOpenGachaBox{
                     .pkgCode = 1, .slotTimeLong = kShopFileTime, .currency = 5},
                 c);
         },
         {money, inventory}},
        {"gacha: the balance comes with the reply",
         [&](PlainCallback c) {
             // Only the inventory is read again, because the gacha reply can carry the new balance
             // itself. The next test covers that part.
             data_->Send(
                 ShopRequests::UpdateGachaToServer{
                     .itemCode = 1, .isUseCurrency = 1, .count = 1, .contentsCode = 201},
                 c);
         },
         {inventory}},
        {"secret shop purchase: none",
         [&](PlainCallback c) {
             // The empty list means that the purchase must be the only request, even when it
             // succeeds.
             data_->Send(ShopRequests::UpdatePurchaseSecretShop{.itemCode = 1, .uiOrder = 1}, c);
         },
         {}},
    };
    for (const auto& c : cases) {
        // Each case runs once with status 200 and once with 500. A failed purchase must start no
        // re-read but must still call back.
        for (const bool succeed : {true, false}) {
            // The transport keeps the requests of earlier runs, so the count taken here marks
            // where this run begins. Without it the callback's snapshot would include them.
            const std::size_t from = transport_->Requests().size();
            // Filled inside the callback. If the callback never runs it stays empty and can't
            // match expected, which holds at least the purchase itself.
            std::vector<std::string> beforeCallback;
            const auto started =
                Answer([&] { c.start([&](const WebRequestPtr&) { beforeCallback = Sent(from); }); },
                       succeed ? 200 : 500, "1");
            // Stops the test here if nothing was sent, since front() on an empty vector is
            // undefined.
            ASSERT_FALSE(started.empty()) << c.name;
            // The first request is taken from the run itself, because its path was already checked
            // in the table test. Only what follows it is in question here.
            std::vector<std::string> expected = {started.front()};
            if (succeed) {
                // For a successful purchase, expected grows to three entries: the POST, the money
                // and the inventory. For a failed one it stays at one.
                expected.insert(expected.end(), c.reReads.begin(), c.reReads.end());
            }
            EXPECT_EQ(started, expected) << c.name << (succeed ? "" : ", failed");
            // Comparing the snapshot with the same list shows that the re-reads were already under
            // way when the callback ran, not started after it.
            EXPECT_EQ(beforeCallback, expected) << c.name << (succeed ? "" : ", failed");
        }
    }
}

// A readable balance row replaces the money. An empty currency list or an unreadable reply leaves
// the 1000 cash alone but still leads to an inventory re-read, because the transfer itself
// succeeded.
TEST_F(ShopRequestsTest, AGachaReplyReplacesTheMoneyBeforeTheCallbackWhenItHasABalance) {
    const struct {
        const char* name;
        long status;
        const char* reply;
        int cash;
        bool inventoryReRead;
    } cases[] = {
        {"fewer gems", 200, R"({"itemCode":[1001],"currency":[{"gold":10,"cash":200}]})", 200,
         true},
        {"no balance row", 200, R"({"itemCode":[1001],"currency":[]})", 1000, true},
        {"not readable", 200, "oops", 1000, true},
        {"failed transfer", 500, R"({"currency":[{"cash":1}]})", 1000, false},
    };
    // The balance is loaded again for each case, since the first one leaves 200 cash behind.
    for (const auto& c : cases) {
        ::Money money;
        money.gold = 5000;
        money.cash = 1000;
        data_->LoadMoneyFromServer(money);
        // No case expects -1, so a callback that never ran shows up as a mismatch.
        int cashInCallback = -1;
        const auto started = Answer(
            [&] {
                data_->Send(
                    ShopRequests::UpdateGachaToServer{
                        .itemCode = 3300011, .isUseCurrency = 1, .count = 1, .contentsCode = 201},
                    [&](const WebRequestPtr&) {
                        // The balance is read inside the callback, not afterwards, to show that
                        // the new value is in place before the caller is told.
                        cashInCallback = static_cast<int>(data_->Cash());
                    });
            },
            c.status, c.reply);
        EXPECT_EQ(cashInCallback, c.cash) << c.name;
        // Two requests are the gacha and the inventory re-read; one is the gacha alone.
        EXPECT_EQ(started.size(), c.inventoryReRead ? 2u : 1u) << c.name;
    }
    // This reads the state after the last case, the failed transfer, whose gold must still be the
    // 5000 loaded for it.
    EXPECT_EQ(data_->Coin(), 5000);
}

// An empty array is a valid list and clears the stored one. An object or a failed transfer is
// reported as false and leaves the stored record as it was.
TEST_F(ShopRequestsTest, TheRewardBoxListIsStoredOnlyWhenItReads) {
    const struct {
        const char* name;
        long status;
        const char* reply;
        bool flag;
        std::size_t chests;  // of the stored record; the earlier one has 2
    } cases[] = {
        {"one chest", 200, R"([{"pkgCode":3300041,"slotTimeLong":133585920000000000,"count":1}])",
         true, 1},
        {"no chests", 200, "[]", true, 0},
        {"an object", 200, R"({"rewardChests":[]})", false, 2},
        {"failed transfer", 500, "[]", false, 2},
    };
    for (const auto& c : cases) {
        // The record is static, so each case starts from a new one with two chests. That makes the
        // outcomes distinct: 2 means kept, 1 means replaced, 0 means replaced by an empty list.
        GameData::myRewardChest = std::make_unique<UserRewardChest>();
        GameData::myRewardChest->rewardChests.resize(2);
        // A vector instead of a single flag also reveals a callback that runs twice or not at all.
        std::vector<bool> flags;
        Answer(
            [&] {
                data_->Send(ShopRequests::RequestGetGachaBox{},
                            [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
            },
            c.status, c.reply);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
        ASSERT_TRUE(GameData::myRewardChest) << c.name;
        EXPECT_EQ(GameData::myRewardChest->rewardChests.size(), c.chests) << c.name;
    }
}

// The client deducts the price itself once the server accepts. Worked through: 300.7 gems are cut
// to 300, leaving 1000 - 300 = 700; 1200 gold leaves 3800; 9000 gold is more than the 5000 held,
// so nothing is taken. Pay type "f" costs nothing, even with a price of 50.
TEST_F(ShopRequestsTest, AStaticShopRowIsPaidLocallyOnSuccessAndHandedBack) {
    const struct {
        const char* name;
        ShopItem item;
        long status;
        std::int64_t cash;
        std::int64_t gold;
    } cases[] = {
        {"gems, truncated price", ShopRow("r", 300.7f), 200, 700, 5000},
        {"gold", ShopRow("g", 1200), 200, 1000, 3800},
        {"more gold than held", ShopRow("g", 9000), 200, 1000, 5000},
        {"free", ShopRow("f", 50), 200, 1000, 5000},
        {"failed transfer", ShopRow("r", 300), 500, 1000, 5000},
    };
    for (const auto& c : cases) {
        ::Money money;
        money.gold = 5000;
        money.cash = 1000;
        data_->LoadMoneyFromServer(money);
        // Collects the price of the row handed back. Exactly one entry is expected in every case,
        // the failed transfer included.
        std::vector<float> prices;
        Answer(
            [&] {
                GameNetwork::Create(
                    ShopRequests::UpdatePurchaseItem{.item = c.item, .itemCount = 1},
                    [&](const WebRequestPtr&, const ShopItem& item) {
                        prices.push_back(item.price);
                    })
                    .StartOn(*data_);
            },
            c.status, "1");
        // The row comes back with its original price, 300.7 and not 300: the cut applies to the
        // payment and not to the item.
        EXPECT_EQ(prices, std::vector<float>{c.item.price}) << c.name;
        EXPECT_EQ(data_->Cash(), c.cash) << c.name;
        EXPECT_EQ(data_->Coin(), c.gold) << c.name;
    }
}

// The sale is paid locally at once, before the server answers, so the gold shows 5080 while both
// requests are still open.
TEST_F(ShopRequestsTest, ASoldUnitPaysItsTablePriceAndSendsTheMoneyChangeAndTheSale) {
    auto unit = std::make_shared<InventoryData>();
    unit->char_code = 200102;  // sells for 80 gold
    unit->army_idx = 45;
    auto unknown = std::make_shared<InventoryData>();
    unknown->char_code = 999999;
    // A null entry and a code without a table row get the same error, and both are turned down
    // before money moves or a request starts.
    for (const auto& entry : {std::shared_ptr<InventoryData>(), unknown}) {
        EXPECT_EQ(data_->SellCharacterInArmy(entry), ArmySellErrorType::ArmyNotExist);
    }
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(data_->Coin(), 5000);

    EXPECT_EQ(data_->SellCharacterInArmy(unit), ArmySellErrorType::Success);
    EXPECT_EQ(data_->Coin(), 5080);
    // The order matters to this check: the money change goes out first and the sale second.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"PUT users/money/77", "POST shop/sell/77"}));
    // The body carries the change, 80 gold and 0 cash, and not the new total of 5080.
    EXPECT_EQ(transport_->Requests()[0]->Body(), R"({"gold":"80","cash":"0"})");
    EXPECT_EQ(transport_->Requests()[1]->Body(), "itemCode=200102&armyIdx=45");
    // Answering both requests must not add the 80 gold a second time.
    AnswerPending();
    EXPECT_EQ(data_->Coin(), 5080);
}

// Each reader row gives a reply, the text its parsed record is written back as, and a reply of the
// wrong shape. Where the reply and the written text are the same variable, every listed field has
// to survive the round trip.
TEST_F(ShopRequestsTest, TheReadersReadTheirReplyShapes) {
    const std::string shop =
        R"({"list":[{"item_code":3300011,"item_type":"i","pay_type":"r","price":300,"max_pay":0,)"
        R"("item_category":3,"sub_category":1,"sell_status":1,"ui_order":2,"event_icon":4,)"
        R"("bonus":10,"thumbnail":"egg_01","string_title":91001,"string_desc":91002,)"
        R"("is_purchased_growup":0}],"p_history":[{"package_code":3200001,"purchase_count":1}],)"
        R"("packageInfo":[{"package_code":3200001,"item_code":2010101,"item_count":500}],)"
        R"("s_remain":[{"package_code":3200008,"remain_time":-1}],"v_remain":3600,)"
        R"("dailyItem":{"item1":2010102,"item2":2010103,"itemLimit1":1,"itemLimit2":1,)"
        R"("refreshPrice":50,"d_history":[{"is_purchased_item_0":1,"is_purchased_item_1":0,)"
        R"("is_purchased_item_2":0}]}})";
    const std::string deals =
        R"({"item1":2010102,"item2":2010103,"itemLimit1":1,"itemLimit2":2,"refreshPrice":50,)"
        R"("d_history":[]})";
    const std::string secret =
        R"({"item":[{"item_code":2010101,"item_price":30,"item_limit":2,"item_count":100,)"
        R"("ui_order":1}],"history":[{"item_code":2010101,"ui_order":1,"purchase_count":1}],)"
        R"("endDate":"2024-05-31 23:59:59"})";
    // The gold of 5000000000 does not fit in 32 bits, so the balance has to be read as a wider
    // integer.
    const std::string gacha =
        R"({"itemCode":[1001,1002],"currency":[{"gold":5000000000,"cash":120,"hero_token":3,)"
        R"("pvp_ticket":4,"pvp_hero_ticket":5,"raid_ticket":6,"royal_gacha_ticket":7,)"
        R"("event_gacha_ticket":8,"free_change_nickname":0,)"
        R"("hero_crypto":[{"crypto_code":1,"crypto_count":2}]}]})";
    // The server sends a bare array, but the record holds it in a member, hence the wrapped text
    // expected below.
    const std::string boxes =
        R"([{"pkgCode":3300041,"slotTimeLong":133585920000000000,"count":1}])";
    ExpectReaders({
        {"shop list", &WrittenBy<&ShopRequests::ReadShopList>, shop, shop, R"({"list":{}})"},
        {"daily deals", &WrittenBy<&ShopRequests::ReadDailyDeal>, deals, deals, "[]"},
        {"secret shop", &WrittenBy<&ShopRequests::ReadSecretShop>, secret, secret,
         R"({"endDate":0})"},
        {"gacha", &WrittenBy<&ShopRequests::ReadGacha>, gacha, gacha, R"({"itemCode":[1.5]})"},
        {"reward boxes", &WrittenBy<&ShopRequests::ReadGachaBoxes>, boxes,
         Wrapped("rewardChests", boxes), R"([{"slotTimeLong":"soon"}])"},
        {"opened box", &WrittenBy<&ShopRequests::ReadOpenedBox>, "[1001]", "1001", "[1001,1002]"},
    });
    // An opened box must be an array of exactly one integer. A bare number, an empty array, a
    // quoted number and 3000000000, which is above the 32-bit signed maximum of 2147483647, are
    // all refused.
    for (const char* reply : {"1001", "[]", "[\"1001\"]", "[3000000000]"}) {
        EXPECT_EQ(Written(ShopRequests::ReadOpenedBox(reply)), "none") << reply;
    }
    // These two readers compare the whole text: only "1" counts as yes, and even " 1" with a
    // leading space does not.
    for (const char* reply : {"1", "2", " 1", ""}) {
        const bool one = std::string(reply) == "1";
        EXPECT_EQ(ShopRequests::ReadDailyDealBought(reply), one) << reply;
        EXPECT_EQ(ShopRequests::ReadBadgeShown(reply), one) << reply;
    }
}

TEST_F(ShopRequestsTest, AShopListFindsTheFirstRowOfACode) {
    // Code 1 appears twice, priced 10 and 30, so the price found tells which of the two rows the
    // lookup returned.
    const auto shop = ShopRequests::ReadShopList(
        R"({"list":[{"item_code":1,"price":10},{"item_code":2,"price":20},)"
        R"({"item_code":1,"price":30}]})");
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->GetShopData(1));
    EXPECT_EQ(shop->GetShopData(1)->price, 10);
    // A code that is not listed gives a null pointer, which callers have to check before reading
    // the row.
    EXPECT_EQ(shop->GetShopData(3), nullptr);
}

}  // namespace
