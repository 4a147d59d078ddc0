// The Shop tab and its sections as the player meets them: which rows each section shows and in
// which order, the hidden sections, the daily section's slots and reset countdown, its paid
// refresh, the jumps to the jewel and gold sections, and the reloads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Format.h"
#include "shop/ShopBuyPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopItem_Common.h"
#include "shop/ShopItem_Daily.h"
#include "shop/ShopItem_Highend.h"
#include "shop/ShopItem_Limit.h"

namespace {

class ShopScreenTest : public ShopFixture {
protected:
    /// A new engine for the next case of a table.
    void Fresh() {
        Restart();
        SetUp();
        list_ = {};
        deal_ = {};
    }
    template <class View>
    std::vector<int> Codes(int section) {
        std::vector<int> codes;
        for (View* view : Views<View>(section))
            codes.push_back(view->_shopData.item_code);
        return codes;
    }
    /// A shop whose jewel and gold sections are tall enough to be scrolled to.
    void TallShop() {
        for (int i = 0; i < 6; ++i)
            list_.list.push_back(Row(2020101 + i, 6, "g", 50000, i + 1));
        for (int i = 0; i < 14; ++i)
            list_.list.push_back(Row(2010102 + i, 7, "r", 100, i + 1));
    }
};

TEST_F(ShopScreenTest, SectionsShowTheirRowsInOrderAndHideWhenNothingShows) {
    // Recommended: orders 2, 1, 1 and two rows of order 0, one of them free.
    list_.list = {Row(3300004, 2, "r", 2000, 2), Row(3100003, 2, "r", 1200, 1),
                  Row(3300010, 2, "r", 100, 1), Row(3300007, 2, "g", 500, 0),
                  Row(3300008, 2, "f", 0, 0)};
    // Jewels: both packages bought up to their limit; gold: one of two.
    ShopData gemA = Row(2020101, 6, "g", 100, 1), gemB = Row(2020102, 6, "g", 200, 2);
    gemA.max_pay = gemB.max_pay = 1;
    ShopData goldA = Row(2010102, 7, "r", 100, 1), goldB = Row(2010103, 7, "r", 500, 2);
    goldA.max_pay = 1;
    list_.list.insert(list_.list.end(), {gemA, gemB, goldA, goldB});
    list_.p_history = {{2020101, 1}, {2020102, 3}, {2010102, 1}};
    OpenShop();

    // Order 0 only for a free row, first; equal orders keep the server's order.
    EXPECT_EQ(Codes<ShopItem_Common>(kRecommend),
              (std::vector<int>{3300008, 3100003, 3300010, 3300004}));
    // No rows: hidden. Every package sold out: hidden. One of two left: shown, one view hidden.
    EXPECT_FALSE(SectionShown(kLimit));
    EXPECT_FALSE(SectionShown(kSubscribe));
    EXPECT_FALSE(SectionShown(kGem));
    ASSERT_TRUE(SectionShown(kGold));
    auto gold = Views<ShopItem_Common>(kGold);
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_FALSE(gold[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(gold[1]->GetGameObject()->ActiveSelf());
    // The premium section makes one view for both of its rows; none here: hidden.
    EXPECT_FALSE(SectionShown(kGatcha));
}

TEST_F(ShopScreenTest, TheDailySectionMakesOneFreeSlotPerRowAndSkipsDealsWithoutTheirRows) {
    struct Case {
        const char* name;
        int freeRows;
        int item1, item2;
        std::vector<int> slots;  // _itemNum of the slots made, in order
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"one row", 1, 100201, 100301, {0, 1, 2}, {2010101, 100201, 100301}},
        {"two rows", 2, 100201, 100301, {0, 0, 1, 2}, {2010101, 2010101, 100201, 100301}},
        // 999999 names no item, 2010006 an item but no character: both left out.
        {"deals without rows", 1, 999999, 2010006, {0}, {2010101}},
        {"no row", 0, 100201, 100301, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Whatever a row of the section holds, it is the free slot.
        for (int i = 0; i < c.freeRows; ++i)
            list_.list.push_back(Row(3300003 + i, 4, i == 0 ? "f" : "r", 999, i == 0 ? 0 : 1));
        list_.list.push_back(Row(2010102, 7, "r", 100));
        deal_.item1 = c.item1;
        deal_.item2 = c.item2;
        deal_.itemLimit1 = deal_.itemLimit2 = 1;
        OpenShop();
        std::vector<int> slots;
        for (ShopItem_Daily* slot : Views<ShopItem_Daily>(kDaily))
            slots.push_back(slot->_itemNum);
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(Codes<ShopItem_Daily>(kDaily), c.codes);
        EXPECT_EQ(SectionShown(kDaily), !c.slots.empty());
        if (!c.slots.empty()) {
            // The free slot's price comes from the item table: free.
            EXPECT_EQ(Views<ShopItem_Daily>(kDaily)[0]->_shopData.pay_type, "f");
        }
    }
}

TEST_F(ShopScreenTest, TheResetCountdownRunsToThreeOClockAndNeverBelowZero) {
    // The clock as set just before the tap that opens the tab (the build reads it a few
    // milliseconds later), what the countdown shows at once and a second later.
    struct Case {
        platform::DateTime clock;
        const char* shown;
        const char* secondLater;
    };
    const platform::DateTime day{2026, 12, 28, 0, 0, 0};
    const std::vector<Case> cases = {
        {day.AddHours(3).AddSeconds(-1.5), "00:00:01", "00:00:00"},
        // Past the reset the countdown stays at zero until the next build.
        {day.AddHours(3).AddSeconds(-0.5), "00:00:00", "00:00:00"},
        // From 03:00:00 on, the reset is the next day's.
        {day.AddHours(3), "23:59:59", "23:59:58"},
        {day.AddHours(3.5).AddSeconds(-0.5), "23:30:00", "23:29:59"},
        {day.AddSeconds(-0.5), "03:00:00", "02:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Fresh();
        list_.list = {Row(2010101, 4, "f", 0, 0)};
        EnterLobby();
        data_->SetServerTime(c.clock);
        TapPath("BottomUI/Buttons/ShopButton");
        const engine::Text* text = SectionAt(kDaily)->_dailyResetTime.Get();
        const std::string format = Str("20574");
        EXPECT_EQ(text->text, platform::Format(format, c.shown));
        H().StepFrames(60);
        EXPECT_EQ(text->text, platform::Format(format, c.secondLater));
    }
}

TEST_F(ShopScreenTest, ARefreshPaysForNewDealsThatShowAsNotBoughtAndKeepsTheFreeSlot) {
    list_.list = {Row(2010101, 4, "f", 0, 0)};
    deal_.item1 = 100201;
    deal_.item2 = 100301;
    deal_.itemLimit1 = deal_.itemLimit2 = 1;
    deal_.refreshPrice = 100;
    deal_.d_history = {{1, 1, 0}};
    SetMoney(99, 0);
    OpenShop();
    ShopCategoryUI* daily = SectionAt(kDaily);
    ScrollTo(kDaily);
    EXPECT_EQ(daily->_dailyRefreshBtn->GetGameObject()
                  ->FindChild("PriceText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "100");

    // Too few jewels: the notice, nothing sent.
    std::size_t before = SentSoFar();
    H().Tap(*daily->_dailyRefreshBtn);
    EXPECT_EQ(Notice(), Str("20460"));
    EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), Str("20001"));
    EXPECT_TRUE(SentFrom(before).empty());
    TapNoticeOk();

    // Enough: one request for two taps; the money is re-read.
    SetMoney(100, 0);
    before = SentSoFar();
    H().Tap(*daily->_dailyRefreshBtn);
    H().Tap(*daily->_dailyRefreshBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"GET gacha/dailyDeal/refresh/77"});
    DailyDealItemData fresh;
    fresh.item1 = 100301;
    fresh.item2 = 100201;
    fresh.itemLimit1 = fresh.itemLimit2 = 1;
    fresh.refreshPrice = 200;
    fresh.d_history = {{1, 1, 1}};
    ASSERT_TRUE(AnswerHeld("gacha/dailyDeal/refresh/", platform::RecordToJson(fresh)));
    EXPECT_EQ(SentFrom(before + 1), std::vector<std::string>{"GET users/currency/all/77"});
    auto slots = Views<ShopItem_Daily>(kDaily);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[1]->_shopData.item_code, 100301);
    // The free slot keeps the reply's state; the new deals are not bought.
    EXPECT_FALSE(slots[0]->_buyBtn->interactable);
    EXPECT_TRUE(slots[1]->_buyBtn->interactable);
    EXPECT_TRUE(slots[2]->_buyBtn->interactable);
    EXPECT_EQ(daily->_dailyRefreshBtn->GetGameObject()
                  ->FindChild("PriceText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "200");
    // Until the money re-read answered, the refresh stays locked.
    SetMoney(1000, 0);
    before = SentSoFar();
    H().Tap(*daily->_dailyRefreshBtn);
    EXPECT_TRUE(SentFrom(before).empty());
    ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(1000, 0)));

    // A reply that does not read: the failure notice, and the deals stay as they were.
    before = SentSoFar();
    H().Tap(*daily->_dailyRefreshBtn);
    ASSERT_EQ(SentFrom(before), std::vector<std::string>{"GET gacha/dailyDeal/refresh/77"});
    ASSERT_TRUE(AnswerHeld("gacha/dailyDeal/refresh/", "refused"));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(Views<ShopItem_Daily>(kDaily)[1]->_shopData.item_code, 100301);
}

TEST_F(ShopScreenTest, AnEmptyDailyHistoryCountsAsNothingBoughtToday) {
    list_.list = {Row(2010101, 4, "f", 0, 0)};
    deal_.item1 = 100201;
    deal_.item2 = 100301;
    deal_.itemLimit1 = deal_.itemLimit2 = 1;
    deal_.refreshPrice = 10;
    OpenShop();
    for (ShopItem_Daily* slot : Views<ShopItem_Daily>(kDaily))
        EXPECT_TRUE(slot->_buyBtn->interactable) << slot->_itemNum;

    // A refresh whose reply has no history either.
    SetMoney(50, 0);
    ScrollTo(kDaily);
    H().Tap(*SectionAt(kDaily)->_dailyRefreshBtn);
    DailyDealItemData fresh = deal_;
    ASSERT_TRUE(AnswerHeld("gacha/dailyDeal/refresh/", platform::RecordToJson(fresh)));
    auto slots = Views<ShopItem_Daily>(kDaily);
    ASSERT_EQ(slots.size(), 3u);
    for (ShopItem_Daily* slot : slots)
        EXPECT_TRUE(slot->_buyBtn->interactable) << slot->_itemNum;
}

TEST_F(ShopScreenTest, AJumpCountsTheHeightOfEverySectionBeforeItHiddenOnesAtTheirEmptyHeight) {
    TallShop();
    // Subscriptions shown at the first build, then gone at the next: hidden, and as tall as an
    // empty section, not as it was.
    list_.list.push_back(Row(3100002, 5, "r", 500, 1));
    list_.list.push_back(Row(3100006, 5, "r", 3000, 2));
    list_.list.push_back(Row(3100005, 5, "r", 800, 3));
    OpenShop();
    ASSERT_TRUE(SectionShown(kSubscribe));
    const float filled = Height(SectionAt(kSubscribe));
    const float hiddenAtFirstShowing = Height(SectionAt(kLimit));
    std::erase_if(list_.list, [](const ShopData& r) { return r.item_category == 5; });
    transport_->Script({.urlContains = "shop/list/", .body = ListReply()});
    transport_->Script({.urlContains = "gacha/dailyDeal/items/", .body = DealReply()});
    H().GetInput().TapKey(engine::KeyCode::T);
    H().StepQueuedInput();
    H().StepFrames(6);
    ASSERT_FALSE(SectionShown(kSubscribe));
    const float empty = Height(SectionAt(kSubscribe));
    EXPECT_LT(empty, filled);
    // A section hidden at the first showing of the tab (before the layout ever ran for it) is
    // as tall as one emptied later.
    EXPECT_FLOAT_EQ(hiddenAtFirstShowing, empty);

    // The top bar's jewel shortcut on the Shop tab jumps at once. The five sections before the
    // jewels are hidden and take no room in the list, yet each counts at its empty height.
    ASSERT_FLOAT_EQ(LaidOutTop(kGem), 0.0f);
    TapPath("TopUI/Jewel/Button");
    EXPECT_FLOAT_EQ(ContentY(), 5 * empty);
    // The jump is left set: the next showing of the tab jumps again, once laid out.
    EXPECT_TRUE(Shop()->isShortcut);
    TapPath("BottomUI/Buttons/HomeButton");
    TapPath("BottomUI/Buttons/ShopButton");
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    H().StepFrames(3);
    EXPECT_FLOAT_EQ(ContentY(), Shop()->CalScrollY(kGem));
    EXPECT_FALSE(Shop()->isShortcut);
}

TEST_F(ShopScreenTest, AGoldShortcutFromHomeBeforeTheFirstLoadJumpsAFifthOfASecondAfterIt) {
    TallShop();
    // The hub's own load fails: the tab loads by itself when shown.
    transport_->Script({.urlContains = "shop/list/", .body = "[]"});
    Enter();
    H().StepFrames(3);
    ASSERT_FALSE(data_->ShopData());
    TapPath("TopUI/Coin/Button");
    ASSERT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop);
    EXPECT_FALSE(Shop()->isShortcut);
    EXPECT_TRUE(Shop()->isShortcutFirst);
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    ASSERT_TRUE(AnswerHeld("gacha/dailyDeal/items/", DealReply()));
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    H().StepFrames(7, 1.0 / 60.0);  // a little over 0.1 s
    EXPECT_FLOAT_EQ(ContentY(), Shop()->CalScrollY(kGold));
    EXPECT_FALSE(Shop()->isShortcutFirst);
}

TEST_F(ShopScreenTest, TheTKeyReloadsKeepingTheScrollAndAFailedLoadSaysSo) {
    TallShop();
    OpenShop();
    ScrollTo(kGem);
    const float y = ContentY();
    std::size_t before = SentSoFar();
    list_.list.push_back(Row(3300007, 2, "g", 500, 1));
    transport_->Script({.urlContains = "shop/list/", .body = ListReply()});
    transport_->Script({.urlContains = "gacha/dailyDeal/items/", .body = DealReply()});
    H().GetInput().TapKey(engine::KeyCode::T);
    H().StepQueuedInput();
    H().StepFrames(6);
    EXPECT_EQ(SentFrom(before),
              (std::vector<std::string>{"GET shop/list/77", "GET gacha/dailyDeal/items/77"}));
    EXPECT_TRUE(SectionShown(kRecommend));
    EXPECT_FLOAT_EQ(ContentY(), y);

    // A list that does not read: the notice, the sections as they were.
    transport_->Script({.urlContains = "shop/list/", .body = "<html>"});
    H().GetInput().TapKey(engine::KeyCode::T);
    H().StepQueuedInput();
    H().StepFrames(4);
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_TRUE(SectionShown(kRecommend));
}

TEST_F(ShopScreenTest, ALanguageChangeRebuildsTheShopAndPutsThePackagePopupAway) {
    ShopData package = Row(3300004, 2, "r", 2000, 1);
    package.item_type = "p";
    list_.list = {package};
    OpenShop();
    ShopItem_Common* view = Views<ShopItem_Common>(kRecommend).at(0);
    H().Tap(*view->_buyBtn);
    ShopBuyPopup* popup = Shop()->_buyPopup.Get();
    ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Hub()->IsPopupOn());
    Hub()->OnLanguageReset();
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Hub()->IsPopupOn());
    ASSERT_TRUE(SectionShown(kRecommend));
    EXPECT_NE(Views<ShopItem_Common>(kRecommend).at(0), view);
}

}  // namespace
