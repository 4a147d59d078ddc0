// The daily-deal slots as the player uses them: the free item and the two deal characters, their
// limits from today's history, the room a deal character needs, the purchase and the reload it
// starts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Format.h"
#include "shop/ShopFixture.h"
#include "shop/ShopItem_Daily.h"

namespace {

class DailyDealTest : public ShopFixture {
protected:
    // Sets the day's offer: a free row and two deal characters with a limit of one each. A test
    // that wants another offer changes deal_ after this and before OpenShop, because the slots are
    // filled when the shop opens.
    void SetUp() override {
        ShopFixture::SetUp();
        list_.list = {Row(2010101, 4, "f", 0, 0)};
        deal_.item1 = 100201;  // an army unit of rarity 2, paid in gold (3000)
        deal_.item2 = 100301;  // rarity 3, paid in jewels (120)
        deal_.itemLimit1 = 1;
        deal_.itemLimit2 = 1;
        deal_.refreshPrice = 100;
    }
    // Starts the game and the offer over. Units, money and changes to deal_ have to be set again
    // afterwards.
    void Fresh() {
        Restart();
        SetUp();
    }
    // Finds a slot by its number and not by its place among the views: 0 is the free item, 1 and 2
    // are the deals. A missing slot is recorded as a failure and gives null, which a caller must
    // not use.
    ShopItem_Daily* Slot(int n) {
        for (ShopItem_Daily* slot : Views<ShopItem_Daily>(kDaily)) {
            if (slot->_itemNum == n)
                return slot;
        }
        ADD_FAILURE() << "no slot " << n;
        return nullptr;
    }
};

TEST_F(DailyDealTest, TheLimitsComeFromTodaysHistory) {
    struct Case {
        const char* name;
        int slot;
        int limit;
        DailyDealHistory today;
        const char* label;  // after "20125"
        bool buyable;
    };
    // The label shows the limit less today's purchases, then the limit: 3 less 1 gives "2 / 3".
    // Two bought at a limit of 1 shows 0 and not -1. The three numbers of a history belong to
    // slots 0, 1 and 2.
    const std::vector<Case> cases = {
        {"free, not taken", 0, 1, {0, 0, 0}, " 1 / 1", true},
        {"free, taken", 0, 1, {1, 0, 0}, " 0 / 1", false},
        {"limit 3, one bought", 1, 3, {0, 1, 0}, " 2 / 3", true},
        {"limit 3, three bought", 1, 3, {0, 3, 0}, " 0 / 3", false},
        {"limit 1, bought", 2, 1, {0, 0, 1}, " 0 / 1", false},
        // A stale history past the limit never offers the slot again.
        {"limit 1, two bought", 2, 1, {0, 0, 2}, " 0 / 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Both deals get the case's limit, so the table needs one column whichever slot it names.
        deal_.itemLimit1 = deal_.itemLimit2 = c.limit;
        deal_.d_history = {c.today};
        OpenShop();
        ShopItem_Daily* slot = Slot(c.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->_buyCountText->text, Str("20125") + c.label);
        EXPECT_EQ(slot->_buyBtn->interactable, c.buyable);
        EXPECT_EQ(SpriteName(slot->_buyBtn->GetComponent<engine::Image>()),
                  c.buyable ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton");
        // A slot that is used up swaps its button text and hides the price as well as greying the
        // button.
        if (!c.buyable) {
            EXPECT_EQ(slot->_buyBtnText->text, Str("20130"));
            EXPECT_FALSE(slot->_priceObj->ActiveSelf());
        }
    }
}

TEST_F(DailyDealTest, ADealShowsItsCharacterAndTheFreeSlotItsItem) {
    OpenShop();
    ShopItem_Daily* free = Slot(0);
    // The free slot shows the item picture and hides the character, and a deal slot does the
    // reverse.
    EXPECT_FALSE(free->_charObj->ActiveSelf());
    EXPECT_TRUE(free->_titleImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(free->_titleText->text, Str("31033"));
    EXPECT_EQ(free->_buyBtnText->text, Str("20157"));

    ShopItem_Daily* deal = Slot(2);
    EXPECT_TRUE(deal->_charObj->ActiveSelf());
    EXPECT_FALSE(deal->_titleImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(deal->_titleText->text, Str("10030"));
    EXPECT_EQ(deal->_nameText->text, Str("10030"));
    // Rarity 3, water, the third faction; jewels 120 with the minimum of two digits.
    EXPECT_EQ(SpriteName(deal->_frameImage.Get()), "Sprites/PlayerInfo/Frame_Hero");
    EXPECT_EQ(SpriteName(deal->_charBgImage.Get()), "Sprites/PlayerInfo/HeroBackground_Hero");
    EXPECT_EQ(SpriteName(deal->_unitType.Get()), "Sprites/CharacterInfo/Elemental_Water");
    EXPECT_EQ(SpriteName(deal->_unitStory.Get()), "Sprites/IngameUI/Renewal/Ingame_Tribe");
    EXPECT_EQ(deal->_priceText->text, "120");
    EXPECT_EQ(SpriteName(deal->_priceIcon.Get()), "Sprites/Lobby/IdleBox_Gem");
    // The gold price of 3000 is written with a thousands separator.
    EXPECT_EQ(Slot(1)->_priceText->text, "3,000");
    EXPECT_EQ(SpriteName(Slot(1)->_priceIcon.Get()), "Sprites/Lobby/IdleBox_Money");
}

TEST_F(DailyDealTest, TheFreeSlotIsTakenWithAFullInventoryADealIsNot) {
    OwnUnits(300);
    // There is money enough for either deal, so a refusal can only be about room.
    SetMoney(1000, 100000);
    OpenShop();
    ScrollTo(kDaily);
    // Marks the end of the requests sent so far, and SentFrom lists what came after it.
    std::size_t before = SentSoFar();
    H().Tap(*Slot(1)->_buyBtn);
    EXPECT_EQ(Notice(), platform::Format(Str("26019"), 300));
    EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), Str("20001"));
    EXPECT_TRUE(SentFrom(before).empty());
    TapNoticeOk();
    // The mark is still the one from before the refused deal, so the single request expected next
    // also shows that the refusal sent nothing.
    H().Tap(*Slot(0)->_buyBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"PUT shop/purchase/dailyDeal/77"});
    EXPECT_EQ(LastBody(), R"({"itemCode":2010101,"itemIndex":0})");

    // One unit fewer: the deal may be bought.
    Fresh();
    // With 299 units the bought one makes 300, which just fits the limit named in the notice.
    OwnUnits(299);
    SetMoney(1000, 100000);
    OpenShop();
    before = SentSoFar();
    H().Tap(*Slot(2)->_buyBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"PUT shop/purchase/dailyDeal/77"});
    EXPECT_EQ(LastBody(), R"({"itemCode":100301,"itemIndex":2})");
}

TEST_F(DailyDealTest, TooLittleMoneyOffersTheShopAndSendsNothing) {
    // Each amount is one short of its price: 119 of 120 jewels and 2999 of 3000 gold.
    SetMoney(119, 2999);
    OpenShop();
    std::size_t before = SentSoFar();
    H().Tap(*Slot(2)->_buyBtn);
    EXPECT_EQ(Check(), Str("20516"));
    // The first offer is declined, so only the gold offer confirmed below can have set the section
    // the shop goes to.
    TapCancel();
    H().Tap(*Slot(1)->_buyBtn);
    EXPECT_EQ(Check(), Str("20515"));
    TapConfirm();
    EXPECT_TRUE(SentFrom(before).empty());
    EXPECT_EQ(Shop()->_shopGoto, ShopUI::ShopGoTo::Gold);
}

TEST_F(DailyDealTest, ABoughtDealReloadsTheShopAndARefusalSaysSoAndChangesNothing) {
    SetMoney(1000, 0);
    OpenShop();
    std::size_t before = SentSoFar();
    // Two taps, one purchase: every slot of the section waits for it.
    H().Tap(*Slot(2)->_buyBtn);
    H().Tap(*Slot(2)->_buyBtn);
    H().Tap(*Slot(0)->_buyBtn);
    EXPECT_EQ(SentFrom(before), std::vector<std::string>{"PUT shop/purchase/dailyDeal/77"});
    // The count of plays is cumulative, so it is taken before the reply and compared with one more
    // after it.
    const int sounds = EffectPlays("LOBBY_getitem");
    ASSERT_TRUE(AnswerHeld("shop/purchase/dailyDeal/", "1"));
    EXPECT_EQ(EffectPlays("LOBBY_getitem"), sounds + 1);
    EXPECT_EQ(Notice(), Str("20050"));
    EXPECT_EQ(SentFrom(before), (std::vector<std::string>{
                                    "PUT shop/purchase/dailyDeal/77", "GET users/currency/all/77",
                                    "GET users/inventoryall/77", "GET shop/list/77"}));
    TapNoticeOk();
    ASSERT_TRUE(AnswerHeld("shop/list/", ListReply()));
    // The deal reply is built from deal_ when it is sent, so the purchase has to be entered before
    // that line. One bought at a limit of 1 is what turns slot 2 off.
    deal_.d_history = {{0, 0, 1}};
    ASSERT_TRUE(AnswerHeld("gacha/dailyDeal/items/", DealReply()));
    EXPECT_FALSE(Slot(2)->_buyBtn->interactable);
    // The 880 is what is left of 1000 jewels after the price of 120.
    ASSERT_TRUE(AnswerHeld("users/currency/all/", MoneyReply(880, 0)));
    ASSERT_TRUE(AnswerHeld("users/inventoryall/", "[]"));

    // A reply other than "1": the failure notice, no reload, the slot stays buyable.
    before = SentSoFar();
    H().Tap(*Slot(0)->_buyBtn);
    ASSERT_EQ(SentFrom(before), std::vector<std::string>{"PUT shop/purchase/dailyDeal/77"});
    ASSERT_TRUE(AnswerHeld("shop/purchase/dailyDeal/", "0"));
    EXPECT_EQ(Notice(), Str("20036"));
    // Starting one further skips the purchase itself. What follows is the money and inventory
    // read, without the shop list that a granted purchase reads again.
    EXPECT_EQ(SentFrom(before + 1),
              (std::vector<std::string>{"GET users/currency/all/77", "GET users/inventoryall/77"}));
    EXPECT_TRUE(Slot(0)->_buyBtn->interactable);
}

}  // namespace
