// The secret shop: the offers with their purchases so far (matched on item and slot), sold-out
// rows, the icon fit, the token balance, the countdown, a purchase with its local and server
// refusals and the refresh after it, and the rows going with the panel.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/AdventureFixture.h"
#include "platform/Format.h"
#include "shop/SecretShopItem.h"
#include "shop/SecretShopUI.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

namespace {

using json = nlohmann::json;

json Offer(int code, int price, int limit, int count, int slot) {
    return {{"item_code", code},
            {"item_price", price},
            {"item_limit", limit},
            {"item_count", count},
            {"ui_order", slot}};
}

json Bought(int code, int slot, int count) {
    return {{"item_code", code}, {"ui_order", slot}, {"purchase_count", count}};
}

/// The list reply; lists rather than braces, since a single braced element would be the element.
json Shop(const std::vector<json>& offers, const std::vector<json>& history,
          const std::string& end = "2027-01-30 10:00:00") {
    return {{"item", json(offers)}, {"history", json(history)}, {"endDate", end}};
}

class SecretShopScreenTest : public AdventureFixture {
protected:
    /// Enters the lobby with the secret shop open and opens the panel with `list` as its reply.
    void OpenShop(const std::optional<std::string>& list) {
        if (!Hub()) {
            Reply("shop/secret/isEvent", "1");
            Enter();
            OpenHub();
            H().StepFrames(2);
        }
        Reply("shop/secret/list/77", list);
        TapPath("AdventureUI/Buttons/SecretShop/SecretShopBtn");
        H().StepFrames(2);
        ASSERT_TRUE(Shown("SecretShopUI"));
    }
    SecretShopUI* Panel() { return Comp<SecretShopUI>("SecretShopUI"); }
    SecretShopItem* Row(std::size_t k) {
        auto& rows = Panel()->_shopItemList;
        if (k >= rows.size()) {
            ADD_FAILURE() << "no row " << k;
            return nullptr;
        }
        return rows[k].Get();
    }
    std::string Label(std::size_t k) {
        SecretShopItem* row = Row(k);
        return row ? row->_buyBtnText->text : "";
    }
    bool CanBuy(std::size_t k) {
        SecretShopItem* row = Row(k);
        return row && row->_buyBtn->interactable;
    }
    void Buy(std::size_t k) {
        if (SecretShopItem* row = Row(k))
            H().Tap(*row->_buyBtn->GetGameObject());
    }
    std::string Left(int left, int limit) {
        return Str("25169") + " (" + std::to_string(left) + "/" + std::to_string(limit) + ")";
    }
    std::string NameOf(int code, int count) {
        return LocalManager::GetStr(GameBalance::itemData->GetItem(code)->stringIndex) + " x" +
               std::to_string(count);
    }
};

TEST_F(SecretShopScreenTest, EachOfferCountsOnlyThePurchasesOfItsItemAndSlot) {
    data_->_moneyData->hero_token = 1234;
    const std::vector<json> offers = {Offer(4200101, 30, 3, 5, 1), Offer(4200101, 45, 3, 5, 2),
                                      Offer(2050001, 1500, 2, 1, 3), Offer(999999, 10, 1, 1, 4),
                                      Offer(4200201, 20, 4, 2, 5)};
    const std::vector<json> history = {Bought(4200101, 2, 1), Bought(4200101, 9, 3),
                                       Bought(2050001, 3, 2), Bought(4200101, 2, 2),
                                       Bought(4200201, 5, 5)};
    OpenShop(Shop(offers, history).dump());
    // The offer whose item the table lacks has no row.
    ASSERT_EQ(Panel()->_shopItemList.size(), 4u);
    EXPECT_EQ(Label(0), Left(3, 3)) << "another slot's purchases are not this offer's";
    EXPECT_TRUE(CanBuy(0));
    EXPECT_EQ(Label(1), Left(1, 3)) << "the last matching entry counts";
    EXPECT_EQ(Row(1)->_priceText->text, "45");
    EXPECT_EQ(Row(1)->_nameText->text, NameOf(4200101, 5));
    EXPECT_EQ(Label(2), Str("20130"));
    EXPECT_FALSE(CanBuy(2));
    EXPECT_EQ(Row(2)->_priceText->text, "1,500");
    EXPECT_EQ(Row(2)->_buyBtn->GetGameObject()->GetComponent<engine::Image>()->sprite->Path(),
              "Sprites/Common/DisableButton");
    EXPECT_EQ(Label(3), Str("20130")) << "bought past the limit";
    EXPECT_EQ(TextOf("SecretShopUI/Token/Text"), "1,234");

    // A sold-out row cannot be bought: no confirmation, nothing sent.
    Buy(2);
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(SentCount("shop/secret/purchase/77"), 0);
}

TEST_F(SecretShopScreenTest, AnIconLargerThanItsBoxIsFittedAndASmallerOneKeepsItsSize) {
    struct Case {
        int item;
        glm::vec2 size;
    };
    // A name change (160 x 40), a guild name change (40 x 60), a hero piece (96 x 96), a raid
    // ticket (128 x 128).
    const Case cases[] = {
        {3100002, {80, 20}}, {3100005, {40, 60}}, {4200101, {80, 80}}, {2050001, {80, 80}}};
    std::vector<json> offers;
    for (int i = 0; i < 4; ++i)
        offers.push_back(Offer(cases[i].item, 1, 1, 1, i + 1));
    OpenShop(Shop(offers, {}).dump());
    ASSERT_EQ(Panel()->_shopItemList.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        auto* rect = Row(k)->_icon->GetRectTransform();
        EXPECT_EQ(rect->SizeDelta(), cases[k].size) << cases[k].item;
    }
}

TEST_F(SecretShopScreenTest, APurchaseIsCheckedLocallyAndByTheServer) {
    struct Case {
        const char* name;
        int tokens;
        std::optional<std::string> reply;  // the purchase's answer; no request without tokens
        const char* notice;
    };
    const Case cases[] = {
        {"short on tokens: nothing sent", 29, std::nullopt, "20460"},
        {"the server finds too few tokens", 30, std::string("2"), "20460"},
        {"refused otherwise", 30, std::string("0"), "20036"},
        {"failed transfer", 30, std::nullopt, "20036"},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        data_->_moneyData->hero_token = c.tokens;
        OpenShop(Shop({Offer(4200101, 30, 3, 5, 1)}, {}).dump());
        const int moneyReads = SentCount("users/currency/all/77");
        Buy(0);
        if (c.tokens >= 30) {
            EXPECT_EQ(Check(),
                      platform::Format(Str("20418"),
                                       LocalManager::GetStr(
                                           GameBalance::itemData->GetItem(4200101)->stringIndex)))
                << c.name;
            Reply("shop/secret/purchase/77", c.reply);
            TapPath("PopupUI/CheckPopup/CheckBtn");
            H().StepFrames(2);
            EXPECT_EQ(BodyOf("shop/secret/purchase/77"), R"({"itemCode":"4200101","uiOrder":"1"})");
        }
        EXPECT_EQ(SentCount("shop/secret/purchase/77"), c.tokens >= 30 ? 1 : 0) << c.name;
        EXPECT_EQ(Notice(), Str(c.notice)) << c.name;
        EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads) << c.name;
        EXPECT_EQ(Label(0), Left(3, 3)) << c.name;
        // The row can be tried again.
        CloseNotice();
        Buy(0);
        EXPECT_EQ(c.tokens >= 30, !Check().empty()) << c.name;
    }

    // Cancel sends nothing.
    TapPath("PopupUI/CheckPopup/CancleBtn");
    EXPECT_EQ(SentCount("shop/secret/purchase/77"), 1);
}

TEST_F(SecretShopScreenTest, ABoughtOfferIsToldAtOnceAndRefreshedOnceTheMoneyIsIn) {
    data_->_moneyData->hero_token = 100;
    OpenShop(Shop({Offer(4200101, 30, 3, 5, 1), Offer(4200201, 20, 4, 2, 2)}, {}).dump());
    // The lobby's own money and pet reads of its entry answer first.
    ASSERT_TRUE(AnswerHeld("users/currency/all/77", R"([{"hero_token":100}])"));
    ASSERT_TRUE(AnswerHeld("users/pet/list/77", "[]"));
    const int moneyReads = SentCount("users/currency/all/77");
    const int pets = SentCount("users/pet/list/77");
    Buy(0);
    Reply("shop/secret/purchase/77", "1");
    TapPath("PopupUI/CheckPopup/CheckBtn");
    H().StepFrames(2);
    EXPECT_EQ(Notice(), Str("20052")) << "before the new count and balance arrive";
    EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + 1);
    EXPECT_EQ(SentCount("users/pet/list/77"), pets + 1);
    EXPECT_EQ(SentCount("shop/secret/list/77"), 1) << "the list waits for the money";
    CloseNotice();

    // Until the re-reads answer, the row takes no second purchase.
    Buy(0);
    EXPECT_EQ(Check(), "");
    ASSERT_TRUE(AnswerHeld("users/currency/all/77", R"([{"gold":0,"cash":0,"hero_token":70}])"));
    EXPECT_EQ(SentCount("shop/secret/list/77"), 2);
    // The refresh keeps the offers of the first load and takes only the purchases.
    ASSERT_TRUE(AnswerHeld("shop/secret/list/77",
                           Shop({Offer(4200301, 1, 1, 1, 7)}, {Bought(4200101, 1, 1)}).dump()));
    ASSERT_EQ(Panel()->_shopItemList.size(), 2u);
    EXPECT_EQ(Label(0), Left(2, 3));
    EXPECT_EQ(Label(1), Left(4, 4));
    EXPECT_EQ(TextOf("SecretShopUI/Token/Text"), "70");
    Buy(0);
    EXPECT_EQ(Check(), "") << "the pet list is still out";
    ASSERT_TRUE(AnswerHeld("users/pet/list/77", "[]"));
    Buy(0);
    EXPECT_FALSE(Check().empty());
    TapPath("PopupUI/CheckPopup/CancleBtn");

    // A refresh that does not read keeps the rows and says so.
    Reply("shop/secret/purchase/77", "1");
    Buy(1);
    TapPath("PopupUI/CheckPopup/CheckBtn");
    H().StepFrames(2);
    CloseNotice();
    ASSERT_TRUE(AnswerHeld("users/currency/all/77", R"([{"hero_token":50}])"));
    ASSERT_TRUE(AnswerHeld("shop/secret/list/77", std::nullopt));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(Label(1), Left(4, 4));
}

TEST_F(SecretShopScreenTest, TheCountdownShowsDaysHoursAndMinutesAndRestsAtZero) {
    struct Case {
        const char* end;
        const char* span;
    };
    // Half a minute of slack for the frames of the opening.
    const Case cases[] = {{"2026-12-29 15:09:30", "01D 05H 09M"},
                          {"2026-12-28 09:59:00", "00D 00H 00M"},
                          {"2027-01-07 10:00:30", "10D 00H 00M"}};
    for (const Case& c : cases) {
        data_->SetServerTime(kNow);
        OpenShop(Shop({Offer(4200101, 30, 3, 5, 1)}, {}, c.end).dump());
        EXPECT_EQ(TextOf("SecretShopUI/Time/Text"), platform::Format(Str("20574"), c.span))
            << c.end;
        TapPath("SecretShopUI/BackBtn");
    }
}

TEST_F(SecretShopScreenTest, TheCountdownStepsEveryFiveSeconds) {
    // 62 seconds left at the opening: one minute until the step five seconds later.
    OpenShop(Shop({Offer(4200101, 30, 3, 5, 1)}, {}, "2026-12-28 10:01:02").dump());
    const std::string oneMinute = platform::Format(Str("20574"), "00D 00H 01M");
    EXPECT_EQ(TextOf("SecretShopUI/Time/Text"), oneMinute);
    Wait(4.0);
    EXPECT_EQ(TextOf("SecretShopUI/Time/Text"), oneMinute) << "no step yet";
    Wait(1.5);
    EXPECT_EQ(TextOf("SecretShopUI/Time/Text"), platform::Format(Str("20574"), "00D 00H 00M"));
}

TEST_F(SecretShopScreenTest, AListThatDoesNotReadLeavesThePanelEmptyAndSaysSo) {
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>(""), std::optional<std::string>("[1]"),
          std::optional<std::string>()}) {
        OpenShop(reply);
        EXPECT_TRUE(Panel()->_shopItemList.empty());
        EXPECT_EQ(Notice(), Str("20036"));
        CloseNotice();
        TapPath("SecretShopUI/BackBtn");
    }
}

TEST_F(SecretShopScreenTest, TheRowsGoWithThePanelAndALateListBuildsNothing) {
    const std::string list =
        Shop({Offer(4200101, 30, 3, 5, 1), Offer(4200201, 20, 4, 2, 2)}, json::array()).dump();
    OpenShop(list);
    ASSERT_EQ(Panel()->_shopItemList.size(), 2u);
    BackKey();
    EXPECT_FALSE(Shown("SecretShopUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    EXPECT_TRUE(Panel()->_shopItemList.empty());

    // Opened, closed before its list came, opened again: only the last showing's list builds.
    TapPath("AdventureUI/Buttons/SecretShop/SecretShopBtn");
    TapPath("SecretShopUI/BackBtn");
    TapPath("AdventureUI/Buttons/SecretShop/SecretShopBtn");
    ASSERT_TRUE(AnswerHeld("shop/secret/list/77", list));
    ASSERT_TRUE(AnswerHeld("shop/secret/list/77", list));
    EXPECT_EQ(Panel()->_shopItemList.size(), 2u);
    H().StepFrames(1);
    EXPECT_EQ(Obj("SecretShopUI/ItemList")->ChildCount(), 2);
}

}  // namespace
