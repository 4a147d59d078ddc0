// The package popup as the player uses it, from the shop and from the lobby's package icon: the
// purchases left, the sold-out look and its reset for the next package, the contents list, the
// purchase, and the shop jump when money is short.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/LobbyPackageIcon.h"
#include "lobby/LobbyPackageIconControl.h"
#include "shop/ShopBuyPopup.h"
#include "shop/ShopFixture.h"
#include "shop/ShopItem_Common.h"
#include "shop/ShopPopupGoodsItem.h"

namespace {

class ShopBuyPopupTest : public ShopFixture {
protected:
    static ShopData Package(int code, int maxPay, const char* pay = "r", int price = 2000) {
        ShopData row = Row(code, 2, pay, price);
        row.item_type = "p";
        row.max_pay = maxPay;
        row.string_title = 31013;
        row.string_desc = 31012;
        row.thumbnail = "Shop_Package_Premium";
        return row;
    }
    ShopBuyPopup* Popup() { return Shop()->_buyPopup.Get(); }
    /// Opens the popup from the shop row of `code`.
    void OpenFor(int code) {
        for (ShopItem_Common* view : Views<ShopItem_Common>(kRecommend)) {
            if (view->_shopData.item_code == code) {
                H().Tap(*view->_buyBtn);
                return;
            }
        }
        ADD_FAILURE() << "no row " << code;
    }
    std::string Label() { return Popup()->_buyBtnText->text; }
};

TEST_F(ShopBuyPopupTest, EachOpeningDrawsThePurchasesLeftAndTheButtonFromItsPackage) {
    list_.list = {Package(3300004, 3), Package(3100003, 3), Package(3100007, 0),
                  Package(3300003, 1, "f", 0)};
    list_.p_history = {{3300004, 2}, {3100003, 1}};
    SetMoney(5000, 0);
    OpenShop();
    ShopBuyPopup* popup = Popup();
    const std::string buy = Str("20718");
    // The list held now says the first package is sold out (another screen read it again).
    data_->_shopListData->p_history = {{3300004, 3}, {3100003, 1}};

    // Bought up to its limit: no prices, the button off with "20130" on its own.
    OpenFor(3300004);
    ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(popup->_buyCountText->text, Str("20125") + " 0/3");
    EXPECT_FALSE(popup->_buyBtn->interactable);
    EXPECT_EQ(Label(), Str("20130"));
    EXPECT_EQ(popup->_buyBtnText->GetTransform()->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(popup->_ingamePriceObj->ActiveSelf());
    EXPECT_FALSE(popup->_priceObj->ActiveSelf());
    EXPECT_EQ(SpriteName(popup->_buyBtn->GetComponent<engine::Image>()),
              "Sprites/Common/DisableButton");
    TapPath("ShopUI/ShopBuyPopup/ExitBtn");
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());

    // The next package, one of three bought: buyable, its price and its own label again.
    OpenFor(3100003);
    EXPECT_EQ(popup->_buyCountText->text, Str("20125") + " 2/3");
    EXPECT_TRUE(popup->_buyBtn->interactable);
    EXPECT_EQ(Label(), buy);
    EXPECT_EQ(popup->_buyBtnText->GetTransform()->LocalPosition(), glm::vec3(0, -14.5f, 0));
    EXPECT_TRUE(popup->_ingamePriceObj->ActiveSelf());
    EXPECT_EQ(popup->_ingamePriceText->text, "2,000");
    EXPECT_EQ(SpriteName(popup->_buyBtn->GetComponent<engine::Image>()),
              "Sprites/Shop/Shop_GachaButton");
    TapPath("ShopUI/ShopBuyPopup/ExitBtn");

    // No limit: no label, and buyable; after a sold-out package too.
    OpenFor(3300004);
    TapPath("ShopUI/ShopBuyPopup/ExitBtn");
    OpenFor(3100007);
    EXPECT_FALSE(popup->_buyCountObj->ActiveSelf());
    EXPECT_TRUE(popup->_buyBtn->interactable);
    EXPECT_EQ(Label(), buy);
    TapPath("ShopUI/ShopBuyPopup/ExitBtn");

    // A free package: the plain price, no currency.
    OpenFor(3300003);
    EXPECT_TRUE(popup->_priceObj->ActiveSelf());
    EXPECT_EQ(popup->_priceText->text, Str("20157"));
    EXPECT_FALSE(popup->_ingamePriceObj->ActiveSelf());
    // None of it bought: the whole limit is left.
    EXPECT_EQ(popup->_buyCountText->text, Str("20125") + " 1/1");
}

TEST_F(ShopBuyPopupTest, TheContentsListShowsEachItemWithItsAmountOrHidesWhenThereIsNone) {
    list_.list = {Package(3300004, 0), Package(3100003, 0)};
    list_.packageInfo = {{3300004, 2010006, 1000}, {3100003, 2020007, 5}, {3300004, 2020007, 25}};
    OpenShop();
    ShopBuyPopup* popup = Popup();
    OpenFor(3300004);
    EXPECT_EQ(popup->_goodsTitle->text, "[" + Str("20579") + "]");
    EXPECT_EQ(popup->_packageNameText->text, Str("31013"));
    EXPECT_EQ(popup->_descText->text, Str("31012"));
    ASSERT_TRUE(popup->_parent->ActiveSelf());
    ASSERT_EQ(popup->_itemList.size(), 2u);
    EXPECT_EQ(popup->_itemList[0]->_count->text, "1,000");
    EXPECT_EQ(popup->_itemList[0]->_itemName->text, Str("31001"));
    EXPECT_EQ(popup->_itemList[1]->_count->text, "25");
    // Icons fit 60 by 60, keeping their proportions.
    for (const auto& row : popup->_itemList) {
        const glm::vec2 size =
            row->_itemImage->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
        EXPECT_FLOAT_EQ(std::max(size.x, size.y), 60.0f);
    }
    TapPath("ShopUI/ShopBuyPopup/ExitBtn");
    EXPECT_TRUE(popup->_itemList.empty());

    list_.packageInfo.clear();
    data_->_shopListData->packageInfo.clear();
    OpenFor(3100003);
    EXPECT_FALSE(popup->_parent->ActiveSelf());
    EXPECT_TRUE(popup->_itemList.empty());
}

TEST_F(ShopBuyPopupTest, TheBuyButtonBuysOnceSaysHowItWentRunsItsOpenerAndCloses) {
    list_.list = {Package(3300004, 3)};
    list_.p_history = {{3300004, 1}};
    SetMoney(5000, 0);
    OpenShop();
    ShopBuyPopup* popup = Popup();
    OpenFor(3300004);
    std::size_t before = SentSoFar();
    H().Tap(*popup->_buyBtn);
    H().Tap(*popup->_buyBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"POST shop/purchase/ingame/77"});
    EXPECT_EQ(LastBody(), "itemCode=3300004&itemCount=1");
    ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/", ""));
    list_.p_history = {{3300004, 2}};
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    EXPECT_EQ(Notice(), Str("20050"));
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    // The opener, the shop's row, drew itself from the new history.
    EXPECT_EQ(Views<ShopItem_Common>(kRecommend).at(0)->_buyCountText->text, Str("20125") + " 2/3");
    TapNoticeOk();

    // A purchase that failed: the failure notice instead.
    ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(3000, 0)));
    ASSERT_TRUE(AnswerHeld("users/inventoryall/", "[]"));
    OpenFor(3300004);
    H().Tap(*popup->_buyBtn);
    ASSERT_TRUE(AnswerHeld("shop/purchase/ingame/", std::nullopt));
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    EXPECT_EQ(Notice(), Str("20036"));
}

TEST_F(ShopBuyPopupTest, FromTheLobbyTooFewJewelsHideThePopupAndTheShopOpensOnTheJewels) {
    for (int i = 0; i < 6; ++i)
        list_.list.push_back(Row(2020101 + i, 6, "g", 50000, i + 1));
    for (int i = 0; i < 14; ++i)
        list_.list.push_back(Row(2010102 + i, 7, "r", 100, i + 1));
    list_.list.push_back(Package(3300004, 3, "r", 2000));
    SetMoney(1999, 0);
    transport_->Script({.urlContains = "lobby/icon",
                        .body = R"([{"idx":1,"event_type":"p","event_id":3300004,"ui_order":1,)"
                                R"("thumnail":"Shop_Package_Premium"}])"});
    EnterLobby();
    auto* icons = Obj("MainLobby/PackageIcons")->GetComponent<LobbyPackageIconControl>();
    ASSERT_EQ(icons->_iconList.size(), 1u);
    H().Tap(*icons->_iconList[0]);
    ASSERT_TRUE(Shown("LobbyBuyPopup"));
    auto* popup = Obj("LobbyBuyPopup")->GetComponent<ShopBuyPopup>();
    EXPECT_EQ(popup->_packageNameText->text, Str("31013"));
    std::size_t before = SentSoFar();
    H().Tap(*popup->_buyBtn);
    EXPECT_EQ(Check(), Str("20516"));
    TapConfirm();
    EXPECT_TRUE(SentFrom(before).empty());
    EXPECT_FALSE(Shown("LobbyBuyPopup"));
    // No tab switch; the next opening of the Shop tab lands on the jewel section.
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Home);
    TapPath("BottomUI/Buttons/ShopButton");
    H().StepFrames(3);
    EXPECT_FLOAT_EQ(ContentY(), Shop()->CalScrollY(kGem));
    EXPECT_GT(ContentY(), 0.0f);
}

}  // namespace
