// The premium gacha of the shop as the player uses it: tickets or the row's price, the room a
// pull needs, one pull per tap, the one rule for the reply, the reveal and its one-more price,
// and the re-reads after a pull.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"
#include "shop/GachaUI.h"
#include "shop/ShopFixture.h"
#include "shop/ShopItem_Highend.h"

namespace {

// Each test scripts the player's balance, opens the shop, taps a button of the gacha view and
// compares the requests sent with the ones expected. Requests stay held until the test answers
// them, so it decides the order of the replies and can look at the screen between them. A position
// taken with SentSoFar() marks where a comparison starts; taking it before or after a tap decides
// whether that tap's own request counts. Table-driven tests that pull rebuild everything through
// Fresh() for each case, because a pull leaves balances, popups and pending re-reads behind.
constexpr const char* kPremiumPull = "PUT gacha/77";

// Builds the reply of a pull: the codes as a JSON array, then the balance after the pull as the
// single element of "currency". No codes give "itemCode":[], which is still valid JSON, so the
// empty case tests the count of codes and not the parsing.
std::string PremiumPullReply(const std::vector<int>& codes, int cash = 0, int royal = 0) {
    std::string list;
    for (int code : codes)
        list += (list.empty() ? "" : ",") + std::to_string(code);
    return R"({"itemCode":[)" + list + R"(],"currency":[{"gold":0,"cash":)" + std::to_string(cash) +
           R"(,"royal_gacha_ticket":)" + std::to_string(royal) + "}]}";
}

class PremiumGachaTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // One gacha view serves both rows: its single button sends 3300011 and its ten button
        // 3300013. The list is assigned, not appended to, so running SetUp again from Fresh()
        // leaves two rows and not four.
        list_.list = {Row(3300011, 3, "r", 250, 1), Row(3300013, 3, "r", 2500, 2)};
        list_.list[0].string_title = 31018;
    }
    void Fresh() {
        Restart();
        SetUp();
    }
    // Needs an open shop: at(0) throws when the section has no view. Fetch it again after Fresh(),
    // which restarts the game.
    ShopItem_Highend* Gacha() { return Views<ShopItem_Highend>(kGatcha).at(0); }
    GachaUI* Result() { return Obj("GachaUI")->GetComponent<GachaUI>(); }
    /// Answers the pull and everything it starts, as the server would.
    void AnswerPull(const std::string& reply, int cash = 0, int royal = 0) {
        // Taken before the pull is answered, because that answer already starts an inventory read,
        // which AnswerEach below must find too.
        const std::size_t from = SentSoFar();
        ASSERT_TRUE(AnswerHeld("gacha/77", reply));
        // The list has to be answered before the money: after a pull that went through, the money
        // read is sent only once the list has come back.
        ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
        ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(cash, 0, royal)));
        AnswerEach("users/inventoryall/", from, "[]");
    }
};

TEST_F(PremiumGachaTest, TicketsPayAPullTheyCoverAndNeverMixWithJewels) {
    struct Case {
        const char* name;
        int tickets;
        int cash;
        bool ten;
        std::string body;  // empty: nothing sent
        // Compared only when body is empty; the cases that send a pull leave it "".
        const char* popup;
    };
    // The five-ticket cases show the rule: a ten-pull costs 10 tickets or 2500 jewels in full, so
    // 5 tickets lower nothing. 2499 jewels are refused and 2500 pass, with isUseCurrency 1 for
    // jewels and 0 for tickets.
    const std::vector<Case> cases = {
        {"5 tickets, single", 5, 0, false,
         R"({"itemCode":3300011,"isUseCurrency":0,"count":1,"contentsCode":201})", ""},
        {"5 tickets, ten: jewels", 5, 2500, true,
         R"({"itemCode":3300013,"isUseCurrency":1,"count":10,"contentsCode":201})", ""},
        {"5 tickets, ten, too few jewels", 5, 2499, true, "", "20516"},
        {"10 tickets, ten", 10, 0, true,
         R"({"itemCode":3300013,"isUseCurrency":0,"count":10,"contentsCode":201})", ""},
        {"no ticket, single", 0, 250, false,
         R"({"itemCode":3300011,"isUseCurrency":1,"count":1,"contentsCode":201})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SetMoney(c.cash, 0, c.tickets);
        OpenShop();
        std::size_t before = SentSoFar();
        H().Tap(c.ten ? *Gacha()->_buyTenBtn : *Gacha()->_buyOneBtn);
        if (c.body.empty()) {
            EXPECT_TRUE(SentFrom(before).empty());
            EXPECT_EQ(Check(), Str(c.popup));
            TapCancel();
            // The popup ended the tap: the button reacts again.
            SetMoney(2500, 0, c.tickets);
            H().Tap(*Gacha()->_buyTenBtn);
            // The start mark predates the refused tap, so exactly one pull here also proves that
            // neither the refusal nor the cancel sent anything.
            EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
            continue;
        }
        EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
        EXPECT_EQ(LastBody(), c.body);
    }
}

TEST_F(PremiumGachaTest, APullNeedsRoomForWhatItBrings) {
    // Twenty tickets cover both pulls, so only the room can refuse one: 295 + 10 = 305 is over
    // 300, while 295 + 1 = 296 fits.
    SetMoney(0, 0, 20);
    OwnUnits(295);
    OpenShop();
    std::size_t before = SentSoFar();
    H().Tap(*Gacha()->_buyTenBtn);
    EXPECT_EQ(Notice(), platform::Format(Str("26019"), 300));
    EXPECT_TRUE(SentFrom(before).empty());
    TapNoticeOk();
    H().Tap(*Gacha()->_buyOneBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
}

TEST_F(PremiumGachaTest, ThePricesFollowEveryMoneyReReadWhileShown) {
    SetMoney(0, 0, 12);
    OpenShop();
    // The pointer is kept across all the re-reads below, so the texts must change in this same
    // view.
    ShopItem_Highend* gacha = Gacha();
    EXPECT_EQ(gacha->_titleText->text, Str("31018"));
    EXPECT_EQ(gacha->_ticketCount->text, "12");
    EXPECT_EQ(gacha->_buyOneBtnText->text, platform::Format(Str("20573"), 1));
    EXPECT_EQ(gacha->_buyTenBtnText->text, platform::Format(Str("20573"), 10));
    EXPECT_EQ(gacha->_buyOnePrice->text, "1");
    EXPECT_EQ(gacha->_buyTenPrice->text, "10");
    EXPECT_EQ(SpriteName(gacha->_buyTenPriceIcon.Get()), "Sprites/Shop/Icon_SummonTicket");
    struct Step {
        int tickets;
        const char* one;
        const char* ten;
        const char* tenIcon;
    };
    // The steps run on one open shop, in this order. 9 and 10 lie on either side of what a
    // ten-pull costs, and the last step shows that the ticket price and icon come back after the
    // jewel ones.
    for (const Step& s : {Step{9, "1", "2500", "Sprites/Shop/Shop_GemIcon1"},
                          Step{0, "250", "2500", "Sprites/Shop/Shop_GemIcon1"},
                          Step{10, "1", "10", "Sprites/Shop/Icon_SummonTicket"}}) {
        // A money re-read started anywhere in the lobby.
        data_->GetMoneyInfoFromServer(nullptr);
        ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(0, 0, s.tickets)));
        EXPECT_EQ(gacha->_ticketCount->text, std::to_string(s.tickets));
        EXPECT_EQ(gacha->_buyOnePrice->text, s.one);
        EXPECT_EQ(gacha->_buyTenPrice->text, s.ten);
        EXPECT_EQ(SpriteName(gacha->_buyTenPriceIcon.Get()), s.tenIcon);
    }
}

TEST_F(PremiumGachaTest, OnlyOneOrTenCodesOfKnownCharactersAreShownAnythingElseSaysSo) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        const char* shown;  // "": the failure notice
    };
    // Three characters appear twice, so duplicates within a ten-pull are valid.
    std::vector<int> ten = {100101, 100201, 100301, 200101, 200301,
                            200401, 910101, 100101, 100201, 100301};
    std::vector<int> unknown = ten;
    // One unknown code among ten is enough to reject the whole reply; the nine known ones are not
    // shown.
    unknown[4] = 999999;
    const std::vector<Case> cases = {
        {"one", PremiumPullReply({200101}), "HeroLegendary"},
        {"ten", PremiumPullReply(ten), "GachaTenUI"},
        {"failed", std::nullopt, ""},
        {"refusal text", std::string("-1"), ""},
        {"two codes", PremiumPullReply({100101, 100201}), ""},
        {"none", PremiumPullReply({}), ""},
        {"ten with an unknown code", PremiumPullReply(unknown), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SetMoney(0, 0, 20);
        OpenShop();
        // Every case taps the single button, even the one answered with ten codes: the number of
        // codes in the reply picks the reveal, not the button.
        H().Tap(*Gacha()->_buyOneBtn);
        std::size_t before = SentSoFar();
        ASSERT_TRUE(AnswerHeld("gacha/77", c.reply));
        if (*c.shown) {
            EXPECT_TRUE(Shown("GachaUI/" + std::string(c.shown)));
            EXPECT_EQ(Notice(), "");
            continue;
        }
        EXPECT_FALSE(Shown("GachaUI"));
        EXPECT_EQ(Notice(), Str("20036"));
        // The money and the inventory are read again all the same (after a transfer that went
        // through the pull's own inventory re-read comes first).
        std::vector<std::string> sent = SentFrom(before);
        // Unlike after a pull that went through, the money read goes out here without waiting for
        // a list reply.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "GET users/currency/all/77"), 1);
        EXPECT_GE(std::count(sent.begin(), sent.end(), "GET users/inventoryall/77"), 1);
        // Once they answered, the buttons take a tap again.
        TapNoticeOk();
        ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(0, 0, 20)));
        // Uses the old mark to reach the inventory reads started by the failed pull, so the mark
        // may move only after this.
        AnswerEach("users/inventoryall/", before, "[]");
        before = SentSoFar();
        H().Tap(*Gacha()->_buyOneBtn);
        EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
    }
}

TEST_F(PremiumGachaTest, APullIsOneRequestUntilItsReReadsHaveAnsweredAndTheMoneyIsReadAnyway) {
    // Three tickets would pay for the second single tap as well, so it is the pending pull that
    // stops it, not the price.
    SetMoney(0, 0, 3);
    OpenShop();
    std::size_t before = SentSoFar();
    H().Tap(*Gacha()->_buyOneBtn);
    H().Tap(*Gacha()->_buyOneBtn);
    H().Tap(*Gacha()->_buyTenBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
    ASSERT_TRUE(AnswerHeld("gacha/77", PremiumPullReply({100201}, 0, 2)));
    // The reply's balance is the player's at once; the list, the top bar and the inventory.
    EXPECT_EQ(data_->RoyalGachaTicket(), 2);
    // (The top bar's refresh asks for the mail count.)
    EXPECT_EQ(SentFrom(before), (std::vector<std::string>{kPremiumPull, "GET users/inventoryall/77",
                                                          "GET shop/list/77", "GET mail/count/77",
                                                          "GET users/inventoryall/77"}));
    // A list that does not read still reads the money again.
    ASSERT_TRUE(AnswerHeld("shop/list/", "<html>"));
    // Skips the five requests compared above.
    EXPECT_EQ(SentFrom(before + 5), std::vector<std::string>{"GET users/currency/all/77"});
    // The reveal lies over the shop until it is closed.
    H().StepFrames(31, 0.1);
    TapPath("GachaUI/CheckBtn");
    before = SentSoFar();
    // Three re-reads are still out: the money and two inventory reads. The taps below are ignored
    // until the last of them is answered, and only then does a pull go out.
    H().Tap(*Gacha()->_buyOneBtn);
    EXPECT_TRUE(SentTo(before, "gacha/").empty());
    ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(0, 0, 2)));
    AnswerHeld("users/inventoryall/", "[]");
    H().Tap(*Gacha()->_buyOneBtn);
    EXPECT_TRUE(SentTo(before, "gacha/").empty());
    AnswerHeld("users/inventoryall/", "[]");
    H().Tap(*Gacha()->_buyOneBtn);
    EXPECT_EQ(SentTo(before, "gacha/"), std::vector<std::string>{kPremiumPull});
}

TEST_F(PremiumGachaTest, TheRevealOffersTheSamePullAgainAtThePriceOfWhatIsLeft) {
    struct Case {
        const char* name;
        bool ten;
        int ticketsAfter;
        const char* icon;
        const char* price;
    };
    // The price follows the balance the server reports, not a local subtraction: "ten, ten left"
    // starts with 10 tickets and still has 10 afterwards. The 5000 jewels keep the repeat
    // affordable in each case.
    const std::vector<Case> cases = {
        {"single, a ticket left", false, 1, "Sprites/Shop/Icon_SummonTicket", "1"},
        {"single, none left", false, 0, "Sprites/Shop/Shop_GemIcon1", "250"},
        {"ten, ten left", true, 10, "Sprites/Shop/Icon_SummonTicket", "10"},
        {"ten, nine left", true, 9, "Sprites/Shop/Shop_GemIcon1", "2,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SetMoney(5000, 0, c.ten ? 10 : 1);
        OpenShop();
        H().Tap(c.ten ? *Gacha()->_buyTenBtn : *Gacha()->_buyOneBtn);
        const std::vector<int> codes =
            c.ten ? std::vector<int>(10, 100101) : std::vector<int>{100101};
        // The reply and the later money read carry the same balance, so the re-read cannot change
        // the price under test.
        AnswerPull(PremiumPullReply(codes, 5000, c.ticketsAfter), 5000, c.ticketsAfter);
        GachaUI* result = Result();
        EXPECT_EQ(SpriteName(result->_oneMoreBtnIcon.Get()), c.icon);
        EXPECT_EQ(result->_oneMoreBtnPrice->text, c.price);
        // The one-more press repeats the same pull.
        H().StepFrames(41, 0.1);
        std::size_t before = SentSoFar();
        H().Tap(*result->_oneMoreBtn);
        EXPECT_EQ(SentFrom(before), std::vector<std::string>{kPremiumPull});
        // The row's code in the body tells a repeated single pull from a ten-pull, since both use
        // the same address.
        EXPECT_EQ(LastBody().find(c.ten ? "3300013" : "3300011") != std::string::npos, true);
        // The reveal stays open while the repeated pull is waiting for its answer.
        EXPECT_TRUE(result->GetGameObject()->ActiveSelf());
    }
}

TEST_F(PremiumGachaTest, TheProbabilityButtonOpensThePageOfTheSettings) {
    OpenShop();
    H().Tap(*Gacha()->_probBtn);
    ASSERT_TRUE(Shown("WebViewUI"));
    WebViewObject* view = Obj("WebViewUI")->GetComponent<WebViewUI>()->webViewObject.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->View().Url(),
              platform::BuildSettings::Current().GetString("gachaProbabilityPage", "?"));
    // The comparison above would also hold if both sides were empty.
    EXPECT_FALSE(view->View().Url().empty());
}

}  // namespace
