// The lobby's shortcut icons: the server's order, the packages left out and the four-icon
// column, and what an icon opens.

#include "engine/ui/RectTransform.h"
#include "events/AttendenceUI.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyPackageIcon.h"
#include "lobby/LobbyPackageIconControl.h"
#include "shop/ShopBuyPopup.h"

namespace {

class LobbyIconTest : public LobbyFixture {};

TEST_F(LobbyIconTest, TheColumnKeepsTheServersOrderAndLeavesOutWhatCannotBeBought) {
    data_->SetIsPurchasedBegin(true);
    transport_->Script({.urlContains = "shop/list/",
                        .body =
                            R"({"list":[{"item_code":3200001},{"item_code":3200002,"max_pay":3},)"
                            R"({"item_code":3200003,"max_pay":5}],"p_history":[)"
                            R"({"package_code":3200002,"purchase_count":3},)"
                            R"({"package_code":3200003,"purchase_count":1}]})"});
    transport_->Script(
        {.urlContains = "lobby/icon",
         .body = R"([{"event_type":"e","event_id":1,"ui_order":5},)"
                 R"({"event_type":"p","event_id":3200001,"ui_order":1},)"
                 R"({"event_type":"p","event_id":3200002,"ui_order":2},)"
                 R"({"event_type":"p","event_id":3200099,"ui_order":0},)"
                 R"({"event_type":"p","event_id":3200003,"ui_order":3,"thumnail":"Pack"},)"
                 R"({"event_type":"e","event_id":7,"ui_order":3},)"
                 R"({"event_type":"x","event_id":1,"ui_order":0},)"
                 R"({"event_type":"e","event_id":5,"ui_order":9},)"
                 R"({"event_type":"e","event_id":2,"ui_order":10}])",
         .afterPolls = 4});
    Enter();
    H().StepFrames(6);
    auto* control = Obj("MainLobby/PackageIcons")->GetComponent<LobbyPackageIconControl>();
    std::vector<std::string> shown;
    for (const auto& icon : control->_iconList) {
        ASSERT_TRUE(icon);
        shown.push_back(icon->_lobbyIcon.event_type + std::to_string(icon->_lobbyIcon.event_id));
    }
    // The bought starter package, the package at its limit, a package the shop list lacks and
    // an unknown kind stay out; the fifth eligible record finds no place.
    EXPECT_EQ(shown, (std::vector<std::string>{"p3200003", "e7", "e1", "e5"}));
    ASSERT_EQ(control->_iconList.size(), 4u);
    EXPECT_EQ(control->_iconList[3]
                  ->GetGameObject()
                  ->GetComponent<engine::RectTransform>()
                  ->AnchoredPosition()
                  .y,
              -250.0f);
    EXPECT_EQ(control->_iconList[1]->_text->text, Str("25171"));

    H().Tap(*control->_iconList[1]);
    EXPECT_TRUE(Shown("AttendenceUI"));
    EXPECT_EQ(Obj("AttendenceUI")->GetComponent<AttendenceUI>()->_shortCutEventId, 7);
    EXPECT_TRUE(Hub()->ObjClickOff());
    TapPath("AttendenceUI/CloseBtn");

    // The package icon opens the lobby's own package popup on its package.
    H().Tap(*control->_iconList[0]);
    ASSERT_TRUE(Shown("LobbyBuyPopup"));
    EXPECT_EQ(Obj("LobbyBuyPopup")->GetComponent<ShopBuyPopup>()->_shopData.item_code, 3200003);
    TapPath("LobbyBuyPopup/ExitBtn");
    EXPECT_FALSE(Shown("LobbyBuyPopup"));

    // Leaving the home tab empties the column; coming back builds it again.
    TapPath("BottomUI/Buttons/ShopButton");
    H().StepFrames(1);
    EXPECT_TRUE(control->_iconList.empty());
}

}  // namespace
