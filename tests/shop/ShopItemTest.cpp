// The common and limited shop rows as the player uses them: prices and labels, the purchase
// limit, the remaining period, each pay type with or without its confirmation, the purchase and
// its re-read of the list, and one request per tap.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Format.h"
#include "shop/ShopBuyPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopItem_Common.h"
#include "shop/ShopItem_Limit.h"

namespace {

// Each test fills `list_` first, opens the shop on it, taps, and then compares the requests sent.
// Requests made after the tap stay open until the test answers them with AnswerHeld, so a test can
// look at the screen between a request and its reply.
class ShopItemTest : public ShopFixture {
protected:
    // Restarts the engine for the next case of a table. The framework runs SetUp once per test, so
    // it is called again here for the new engine. `list_` and `deal_` belong to the test object
    // and outlive the restart; without clearing them, the rows and history of one case would reach
    // the next.
    void Fresh() {
        Restart();
        SetUp();
        list_ = {};
        deal_ = {};
    }
    // Gives null when the section has fewer views than asked for, or when the view there is of
    // another class, because Views casts each one dynamically.
    ShopItem_Common* Common(int section = kRecommend, std::size_t i = 0) {
        auto views = Views<ShopItem_Common>(section);
        return i < views.size() ? views[i] : nullptr;
    }
    // Reads the object's own flag and ignores its parents, so a label can count as shown inside a
    // view that is itself hidden.
    static bool ShownSelf(const engine::Component* c) { return c->GetGameObject()->ActiveSelf(); }
};

struct PayCase {
    const char* name;
    // "f" is free, "g" gold and "r" jewels.
    const char* pay;
    int price;
    int cash;
    long long gold;
    bool limitView;            // the row sits in the limited section
    // A string table id, looked up with Str when compared. 20150 asks about the price; 20515 and
    // 20516 are the answers to too little gold and too few jewels.
    const char* confirmation;  // the text asked before anything is sent; empty: none
    bool sentAtOnce;
};

// Having exactly the price is enough: 500 gold buys a row of 500, while 499 does not, even with
// 10000 jewels at hand. Jewels ask first in the recommended section but not in the limited one; a
// shortage is reported in both.
TEST_F(ShopItemTest, EachPayTypeBuysAtOnceAsksFirstOrOffersTheShop) {
    const std::vector<PayCase> cases = {
        {"free", "f", 0, 0, 0, false, "", true},
        {"gold, enough", "g", 500, 0, 500, false, "", true},
        {"gold, short by one", "g", 500, 10000, 499, false, "20515", false},
        {"jewels, short by one", "r", 1200, 1199, 0, false, "20516", false},
        {"jewels, enough", "r", 1200, 1200, 0, false, "20150", false},
        {"limited, jewels, enough", "r", 1200, 1200, 0, true, "", true},
        {"limited, jewels, short", "r", 1200, 1199, 0, true, "20516", false},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Categories count from 1 and the Section values from 0, so category 1 lands in kLimit and
        // 2 in kRecommend.
        ShopData row = Row(3300007, c.limitView ? 1 : 2, c.pay, c.price);
        row.thumbnail = "Shop_Package_Limited";
        row.string_title = 31014;
        list_.list = {row};
        // Must come before OpenShop, which scripts the lobby's money reply from these values;
        // Fresh has just set them to zero.
        SetMoney(c.cash, c.gold);
        OpenShop();
        engine::Button* buy = c.limitView ? Views<ShopItem_Limit>(kLimit).at(0)->_buyBtn.Get()
                                          : Common()->_buyBtn.Get();
        // Leaves the requests of entering the lobby out of the comparisons below.
        std::size_t before = SentSoFar();
        H().Tap(*buy);
        const std::string purchase = "POST shop/purchase/ingame/77";
        if (c.sentAtOnce) {
            // The purchase is still unanswered here, so none of its re-reads can be in the list
            // yet.
            EXPECT_EQ(SentFrom(before), std::vector<std::string>{purchase});
            // The request names the row and a count of one; neither the price nor the pay type is
            // sent.
            EXPECT_EQ(LastBody(), "itemCode=3300007&itemCount=1");
            EXPECT_EQ(Check(), "");
            continue;
        }
        EXPECT_TRUE(SentFrom(before).empty());
        if (std::string(c.confirmation) == "20150") {
            // The price with thousands separators and the row's name.
            EXPECT_EQ(Check(), platform::Format(Str("20150"), "1,200", Str("31014")));
            EXPECT_EQ(TextOf("PopupUI/CheckPopup/CheckBtn/Text"), Str("20152"));
            EXPECT_EQ(TextOf("PopupUI/CheckPopup/CancleBtn/Text"), Str("20153"));
            // Confirming sends the same single request that the other rows send on the first tap.
            TapConfirm();
            EXPECT_EQ(SentFrom(before), std::vector<std::string>{purchase});
            continue;
        }
        // Short: the shop's section of that currency is offered, nothing is sent.
        EXPECT_EQ(Check(), Str(c.confirmation));
        EXPECT_EQ(TextOf("PopupUI/CheckPopup/CheckBtn/Text"), Str("20295"));
        TapConfirm();
        EXPECT_TRUE(SentFrom(before).empty());
        // The target follows the pay type of the row: gold for "g", and jewels for the "r" rows
        // that get this far.
        EXPECT_EQ(Shop()->_shopGoto,
                  std::string(c.pay) == "g" ? ShopUI::ShopGoTo::Gold : ShopUI::ShopGoTo::Jewel);
        // A jump made while the tab is open leaves this flag set, so it can be checked after the
        // tap.
        EXPECT_TRUE(Shop()->isShortcut);
    }
}

// Prices have at least two digits and separate the thousands: 5 gives "05", 0 gives "00" and 1200
// gives "1,200". The free label depends on the pay type and not on the price, so a gold row of 0
// still shows its price and icon.
TEST_F(ShopItemTest, PriceBadgeAndBonusFollowTheRow) {
    struct Case {
        const char* pay;
        int price;
        // 0 hides the badge and 1 to 4 each pick a picture. 5 shows the badge without assigning
        // one.
        int eventIcon;
        int bonus;
        const char* priceText;  // "" for the plain label
        const char* icon;
        const char* badge;  // "" hidden; "template" the template's picture
    };
    const std::vector<Case> cases = {
        {"r", 5, 1, 0, "05", "Sprites/Lobby/IdleBox_Gem", "Sprites/Shop/Shop_BestIcon"},
        {"g", 1200, 2, 10, "1,200", "Sprites/Lobby/IdleBox_Money", "Sprites/Shop/Shop_HotIcon"},
        {"r", 50000, 3, 0, "50,000", "Sprites/Lobby/IdleBox_Gem", "Sprites/Shop/Shop_EventIcon"},
        {"g", 0, 4, 0, "00", "Sprites/Lobby/IdleBox_Money", "Sprites/Shop/Shop_NewIcon"},
        {"f", 0, 5, 0, "", "", "template"},
        {"r", 100, 0, 0, "100", "Sprites/Lobby/IdleBox_Gem", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pay) + std::to_string(c.price));
        Fresh();
        ShopData row = Row(3300007, 2, c.pay, c.price);
        row.event_icon = c.eventIcon;
        row.bonus = c.bonus;
        list_.list = {row};
        OpenShop();
        ShopItem_Common* view = Common();
        // The view is dereferenced below, so a missing one has to end the test here, along with
        // the cases still to come.
        ASSERT_NE(view, nullptr);
        if (*c.priceText) {
            EXPECT_TRUE(view->_priceObj->ActiveSelf());
            EXPECT_EQ(view->_priceText->text, c.priceText);
            EXPECT_EQ(SpriteName(view->_priceIcon.Get()), c.icon);
            const glm::vec2 size = view->_priceIcon->GetGameObject()
                                       ->GetComponent<engine::RectTransform>()
                                       ->SizeDelta();
            // The jewel icon is narrower than the gold one, so the size has to change with the pay
            // type as well as the picture.
            EXPECT_EQ(size, std::string(c.pay) == "r" ? glm::vec2(20, 30) : glm::vec2(30, 30));
        } else {
            EXPECT_FALSE(view->_priceObj->ActiveSelf());
            EXPECT_EQ(view->_buyBtnText->text, Str("20157"));
        }
        // Case 5 expects a visible badge although no sprite is set, which is why visibility and
        // picture are checked apart.
        EXPECT_EQ(ShownSelf(view->_rebornImage.Get()), *c.badge != '\0');
        if (std::string(c.badge) == "template") {
            EXPECT_EQ(view->_rebornImage->sprite, nullptr);  // the template sets none
        } else if (*c.badge) {
            EXPECT_EQ(SpriteName(view->_rebornImage.Get()), c.badge);
        }
        EXPECT_EQ(view->_bonusObj->ActiveSelf(), c.bonus != 0);
        if (c.bonus != 0) {
            EXPECT_EQ(view->_bonusText->text, platform::Format(Str("20638"), c.bonus));
        }
    }
}

// A row is sold out when it has a limit and its count has reached or passed it. With a limit of 0
// even nine purchases leave it on sale, without a label.
TEST_F(ShopItemTest, TheLimitLabelCountsPurchasesMadeAndARowBoughtUpToItsLimitHides) {
    struct Case {
        const char* name;
        int maxPay;
        // Pairs of row code and count. Entries of other rows are skipped, and the last entry of a
        // row replaces earlier ones instead of adding to them: 1 and then 2 for 3300007 reads as
        // 2/5, not 3/5.
        std::vector<PackageHistory> history;
        bool labelShown;
        const char* label;
        bool viewShown;
    };
    const std::vector<Case> cases = {
        {"no limit", 0, {{3300007, 9}}, false, "", true},
        {"two of five", 5, {{3300007, 1}, {3300008, 4}, {3300007, 2}}, true, " 2/5", true},
        {"none bought", 5, {{3300008, 5}}, true, " 0/5", true},
        {"five of five", 5, {{3300007, 5}}, true, " 5/5", false},
        {"past the limit", 5, {{3300007, 6}}, true, " 6/5", false},
        // Without a purchase history a row never counts as sold out.
        {"no history", 1, {}, true, " 0/1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ShopData row = Row(3300007, 6, "g", 100);
        row.max_pay = c.maxPay;
        // The second row has no limit set, so the section keeps something to show when the first
        // is sold out. Its order of 2 leaves the tested row at index 0.
        list_.list = {row, Row(3300009, 6, "g", 100, 2)};
        list_.p_history = c.history;
        OpenShop();
        ShopItem_Common* view = Common(kGem);
        ASSERT_NE(view, nullptr);
        // The label keeps its own flag on a sold-out row, so " 5/5" is still readable here
        // although the view around it is hidden.
        EXPECT_EQ(ShownSelf(view->_buyCountText.Get()), c.labelShown);
        if (c.labelShown) {
            EXPECT_EQ(view->_buyCountText->text, Str("20125") + c.label);
        }
        EXPECT_EQ(ShownSelf(view), c.viewShown);
        // A sold-out row is locked as well as hidden.
        EXPECT_EQ(view->_buyBtn->interactable, c.viewShown);
        if (!c.viewShown) {
            EXPECT_EQ(view->_buyBtnText->text, "구매 완료");
            EXPECT_FALSE(view->_priceObj->ActiveSelf());
            EXPECT_EQ(SpriteName(view->_buyBtn->GetComponent<engine::Image>()),
                      "Sprites/Common/DisableButton");
        }
    }
}

// Two sources feed the label: the subscription list, matched by row code, and one VIP value for
// the whole list. In both, -1 means that nothing is running.
TEST_F(ShopItemTest, TheRemainingPeriodShowsOnlyWhatTheListSays) {
    struct Case {
        const char* name;
        int code;
        // 2 marks the VIP line, which reads `v_remain` instead of the subscription list: with -1
        // in the list and 30 in `v_remain` it shows 30.
        int subCategory;
        std::vector<SubscribePackage> remain;
        int vipRemain;
        // Empty when the label must be hidden.
        std::optional<int> shown;
    };
    const std::vector<Case> cases = {
        {"running", 3100002, 0, {{3100002, 12}}, -1, 12},
        {"not running", 3100002, 0, {{3100002, -1}}, -1, std::nullopt},
        {"another package", 3100002, 0, {{3100006, 12}}, -1, std::nullopt},
        {"the last entry wins", 3100002, 0, {{3100002, 12}, {3100002, -1}}, -1, std::nullopt},
        {"the last entry wins again", 3100002, 0, {{3100002, -1}, {3100002, 3}}, -1, 3},
        // The VIP package ignores the subscription list.
        {"vip package", 3200008, 0, {{3200008, 12}}, -1, std::nullopt},
        // The VIP line shows the VIP time whenever it is not -1.
        {"vip line", 3100006, 2, {{3100006, -1}}, 30, 30},
        {"vip line, none", 3100006, 2, {}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Category 5 is kSubscribe, whose value is 4.
        ShopData row = Row(c.code, 5, "r", 500);
        row.sub_category = c.subCategory;
        list_.list = {row};
        list_.s_remain = c.remain;
        list_.v_remain = c.vipRemain;
        OpenShop();
        ShopItem_Common* view = Common(kSubscribe);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->_remainTimeObj);
        EXPECT_EQ(view->_remainTimeObj->ActiveSelf(), c.shown.has_value());
        if (c.shown) {
            EXPECT_EQ(view->_remainTime->text,
                      Str("20091") + " : " + std::to_string(*c.shown) + Str("20040"));
        }
    }
}

// The notice waits for the list, so by the time the player reads it the labels already show the
// new counts.
TEST_F(ShopItemTest, APurchaseReReadsTheListAndSaysHowItWentAFailedOneToo) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "bought");
        Fresh();
        ShopData row = Row(3300007, 2, "f", 0);
        row.max_pay = 5;
        list_.list = {row};
        list_.p_history = {{3300007, 1}};
        OpenShop();
        ShopItem_Common* view = Common();
        EXPECT_EQ(view->_buyCountText->text, Str("20125") + " 1/5");
        std::size_t before = SentSoFar();
        H().Tap(*view->_buyBtn);
        // No value makes the request fail; an empty string is a successful reply with an empty
        // body.
        ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/",
                               fails ? std::nullopt : std::optional<std::string>("")));
        // A purchase that went through re-reads money and inventory; the list either way.
        const std::vector<std::string> rereads =
            fails ? std::vector<std::string>{"POST shop/purchase/ingame/77", "GET shop/list/77"}
                  : std::vector<std::string>{"POST shop/purchase/ingame/77",
                                             "GET users/currency/all/77",
                                             "GET users/inventoryall/77", "GET shop/list/77"};
        // The comparison includes the order. After a failure the money and inventory are not read
        // again, but the list is.
        EXPECT_EQ(SentFrom(before), rereads);
        // The purchase has been answered and the list has not, so nothing is announced yet.
        EXPECT_EQ(Notice(), "");
        // ListReply turns `list_` into text when it is called, so this change reaches the shop
        // with the answer below: 2 after a purchase, still 1 after a failure.
        list_.p_history = {{3300007, fails ? 1 : 2}};
        ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
        EXPECT_EQ(Notice(), fails ? Str("20036") : Str("20050"));
        if (!fails) {
            EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), Str("20003"));
        }
        // The label follows the history read again.
        EXPECT_EQ(view->_buyCountText->text, Str("20125") + (fails ? " 1/5" : " 2/5"));
    }
}

// The lock spans four replies: the purchase, the list, the money and the inventory. They are
// answered one by one with taps in between, to show that no earlier reply releases it.
TEST_F(ShopItemTest, OneTapOneRequestUntilTheListAndTheReReadsHaveAnswered) {
    list_.list = {Row(3300007, 2, "f", 0)};
    OpenShop();
    ShopItem_Common* view = Common();
    std::size_t before = SentSoFar();
    H().Tap(*view->_buyBtn);
    H().Tap(*view->_buyBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"POST shop/purchase/ingame/77"});
    ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/", ""));
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    // With the notice closed, the taps that follow test the lock and not a popup lying over the
    // button.
    TapNoticeOk();
    // The inventory re-read has not answered: still locked.
    before = SentSoFar();
    const std::string purchase = "shop/purchase/";
    H().Tap(*view->_buyBtn);
    EXPECT_TRUE(SentTo(before, purchase).empty());
    // The money alone is not enough; the inventory is still open.
    ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(0, 0)));
    H().Tap(*view->_buyBtn);
    EXPECT_TRUE(SentTo(before, purchase).empty());
    ASSERT_TRUE(AnswerHeld("users/inventoryall/", "[]"));
    // Everything answered: the next tap buys again.
    H().Tap(*view->_buyBtn);
    // `before` has not moved since the two locked taps, so finding exactly one purchase also
    // proves that those sent nothing.
    EXPECT_EQ(SentTo(before, purchase), std::vector<std::string>{"POST shop/purchase/ingame/77"});
}

TEST_F(ShopItemTest, ALimitedPackageShowsItsFirstFourContentsAndNoneOfALongerListAfterwards) {
    ShopData row = Row(3100005, 1, "f", 0);
    row.thumbnail = "Shop_Package_Limited";
    list_.list = {row};
    // Five of the six entries belong to 3100005. The one for 3300003 is skipped without using up a
    // slot, and the fifth match, with a count of 50, finds no slot left.
    list_.packageInfo = {{3100005, 2010006, 50000}, {3300003, 2020007, 1}, {3100005, 2020007, 300},
                         {3100005, 3300011, 2},     {3100005, 3300021, 1}, {3100005, 2030001, 50}};
    OpenShop();
    ShopItem_Limit* view = Views<ShopItem_Limit>(kLimit).at(0);
    EXPECT_EQ(SpriteName(view->_titleImage.Get()), "Sprites/Shop/Shop_Package_Limited");
    std::vector<std::string> counts;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(view->_itemObj[i]->ActiveSelf()) << i;
        counts.push_back(view->_itemTxt[i]->text);
        // Icons fit 40 by 40 and keep their proportions.
        const glm::vec2 size =
            view->_itemImg[i]->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
        // The longer side is scaled to exactly 40, whatever the shape of the picture.
        EXPECT_FLOAT_EQ(std::max(size.x, size.y), 40.0f) << i;
    }
    // Counts are written without thousands separators, unlike prices.
    EXPECT_EQ(counts, (std::vector<std::string>{"50000", "300", "2", "1"}));

    // The purchase's re-read lists two contents: the slots past them are hidden again.
    H().Tap(*view->_buyBtn);
    ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/", ""));
    list_.packageInfo = {{3100005, 2010006, 10}, {3100005, 2020007, 20}};
    // The money and inventory re-reads are still open here; the list reply alone redraws the
    // slots.
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    EXPECT_TRUE(view->_itemObj[1]->ActiveSelf());
    EXPECT_FALSE(view->_itemObj[2]->ActiveSelf());
    EXPECT_FALSE(view->_itemObj[3]->ActiveSelf());
    // The slot that read 50000 is filled again from the new list.
    EXPECT_EQ(view->_itemTxt[0]->text, "10");
}

// Item type "p" sends the tap to the package popup in both sections, so the jewel confirmation of
// an ordinary recommended row does not come up.
TEST_F(ShopItemTest, APackageRowOpensThePackagePopupAndRedrawsAfterItsPurchase) {
    for (const int section : {kLimit, kRecommend}) {
        SCOPED_TRACE(section);
        Fresh();
        ShopData row = Row(3300004, section + 1, "r", 2000);
        row.item_type = "p";
        row.max_pay = 3;
        row.thumbnail = "Shop_Package_Limited";
        list_.list = {row};
        // Enough for the price of 2000, so no shortage prompt gets in the way.
        SetMoney(5000, 0);
        OpenShop();
        engine::Button* buy = section == kLimit ? Views<ShopItem_Limit>(kLimit).at(0)->_buyBtn.Get()
                                                : Common()->_buyBtn.Get();
        std::size_t before = SentSoFar();
        H().Tap(*buy);
        // The popup is the confirmation: nothing is sent before its own button.
        EXPECT_TRUE(SentFrom(before).empty());
        ShopBuyPopup* popup = Shop()->_buyPopup.Get();
        ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
        // The popup belongs to the shop screen and not to the row, so it has to be given the row
        // that was tapped.
        EXPECT_EQ(popup->_shopData.item_code, 3300004);
        // This tap sends the purchase without a further question; the answer on the next line
        // would otherwise find no request.
        H().Tap(*popup->_buyBtn);
        ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/", ""));
        list_.p_history = {{3300004, 1}};
        ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
        EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
        EXPECT_EQ(Notice(), Str("20050"));
        // In the limited pass the recommended section has no rows and Common() would give null.
        if (section == kRecommend) {
            EXPECT_EQ(Common()->_buyCountText->text, Str("20125") + " 1/3");
        }
    }
}

}  // namespace
