// The lobby's top bar: balances, the mail badges, the menu list and the shop shortcuts.

#include "lobby/LobbyFixture.h"
#include "shop/ShopUI.h"
#include "state/Money.h"

namespace {

class LobbyTopBarTest : public LobbyFixture {};

TEST_F(LobbyTopBarTest, BalancesBadgesMenuAndShortcuts) {
    transport_->Script(
        {.urlContains = "users/currency/all/", .body = R"([{"gold":0,"cash":1000}])"});
    transport_->Script({.urlContains = "mail/count/", .body = R"({"mailCount":3})"});
    Enter();
    H().StepFrames(3);
    EXPECT_EQ(TextOf("TopUI/Coin/Text"), "0");
    EXPECT_EQ(TextOf("TopUI/Jewel/Text"), "1,000");
    EXPECT_TRUE(Shown("TopUI/SettingButton/Notice"));

    // Menu, menu: open and closed; menu, backdrop: closed again.
    TapPath("TopUI/SettingButton");
    EXPECT_TRUE(Shown("TopUI/SettingList"));
    EXPECT_TRUE(Shown("TopUI/SettingList/PostButton/Notice"));
    TapPath("TopUI/SettingButton");
    EXPECT_FALSE(Shown("TopUI/SettingList"));
    TapPath("TopUI/SettingButton");
    TapPath("TopUI/SettingList/BgBack");
    EXPECT_FALSE(Shown("TopUI/SettingList"));

    // The mailbox entry closes the list, opens the mailbox and blocks the idle chest.
    TapPath("TopUI/SettingButton");
    TapPath("TopUI/SettingList/PostButton");
    EXPECT_FALSE(Shown("TopUI/SettingList"));
    EXPECT_TRUE(Shown("PostUI"));
    EXPECT_TRUE(Hub()->ObjClickOff());
    TapPath("PostUI/BackBtn");
    EXPECT_FALSE(Hub()->ObjClickOff());

    // A failed mail count leaves the badges; a count of 0 hides both.
    transport_->ScriptFailure();
    Hub()->ResetTopUI();
    H().StepFrames(3);
    EXPECT_TRUE(Shown("TopUI/SettingButton/Notice"));
    transport_->Script({.urlContains = "mail/count/", .body = R"({"mailCount":0})"});
    Hub()->ResetTopUI();
    H().StepFrames(3);
    EXPECT_FALSE(Shown("TopUI/SettingButton/Notice"));

    // The gold shortcut on Home opens the Shop tab on its gold section; on the Shop tab the
    // jewel shortcut only scrolls.
    auto* shop = Obj("ShopUI")->GetComponent<ShopUI>();
    TapPath("TopUI/Coin/Button");
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop);
    EXPECT_EQ(shop->_shopGoto, ShopUI::ShopGoTo::Gold);
    H().StepFrames(2);
    TapPath("TopUI/Jewel/Button");
    EXPECT_EQ(Hub()->GetCurrentUI(), UIManager::CurrentMainUI::CU_Shop);
    EXPECT_EQ(shop->_shopGoto, ShopUI::ShopGoTo::Jewel);
    // The list scrolled (an empty shop's list then springs back to its top).
    EXPECT_GT(shop->_contentTrans->LocalPosition().y, 0.0f);
}

}  // namespace
