// The lobby hub as a player uses it: the bottom bar's tabs, the back key (popups first, then
// tabs, then the question whether to quit), the first tab after a battle, and the flags with
// which screens block the back key and the idle chest.

#include "arena/ArenaSelectUI.h"
#include "engine/core/Application.h"
#include "events/DailyBattleUI.h"
#include "lobby/LobbyFixture.h"
#include "platform/Format.h"

namespace {

class LobbyHubTest : public LobbyFixture {};

using Tab = UIManager::CurrentMainUI;

TEST_F(LobbyHubTest, EachTabShowsItsPanelAndTheBackKeyLeadsHome) {
    data_->clearedStage = 25;
    Enter();
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->GetCurrentUI(), Tab::CU_Home);
    EXPECT_FALSE(Hub()->loadingScreenOpen);
    EXPECT_TRUE(Shown("MainLobby"));

    struct Case {
        const char* button;
        Tab tab;
        const char* panel;
    };
    for (const Case c : {Case{"ShopButton", Tab::CU_Shop, "ShopUI"},
                         Case{"VikingButton", Tab::CU_Viking, "VikingListUI"},
                         Case{"AdventureButton", Tab::CU_Adventure, "AdventureUI"},
                         Case{"ArenaButton", Tab::CU_Arena, "ArenaSelectUI"}}) {
        TapPath(std::string("BottomUI/Buttons/") + c.button);
        EXPECT_EQ(Hub()->GetCurrentUI(), c.tab) << c.button;
        EXPECT_TRUE(Shown(c.panel)) << c.button;
        EXPECT_FALSE(Shown("MainLobby")) << c.button;
        EXPECT_TRUE(Shown(std::string("BottomUI/Buttons/") + c.button + "/Enable")) << c.button;
        EXPECT_FALSE(Shown("BottomUI/Buttons/HomeButton/Enable")) << c.button;
        EXPECT_FALSE(ShipShown()) << c.button;

        // On any other tab the back key returns home, the ship and Home's look with it.
        BackKey();
        EXPECT_EQ(Hub()->GetCurrentUI(), Tab::CU_Home) << c.button;
        EXPECT_FALSE(Shown(c.panel)) << c.button;
        EXPECT_TRUE(Shown("MainLobby")) << c.button;
        EXPECT_TRUE(Shown("BottomUI/Buttons/HomeButton/Enable")) << c.button;
        EXPECT_TRUE(ShipShown()) << c.button;
        EXPECT_EQ(Check(), "") << c.button;
    }
}

TEST_F(LobbyHubTest, OnHomeTheBackKeyAsksWhetherToQuitOnceAndPopupsComeFirst) {
    data_->clearedStage = 5;
    Enter();
    BackKey();
    EXPECT_EQ(Check(), Str("20257"));
    // While the question is open further presses do nothing.
    BackKey();
    EXPECT_EQ(Check(), Str("20257"));
    TapPath("PopupUI/CheckPopup/CancleBtn");
    EXPECT_EQ(Check(), "");
    EXPECT_FALSE(Hub()->IsPopupOn());
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    // Below stage 20 the Arena tab answers with a notice and stays on Home.
    TapPath("BottomUI/Buttons/ArenaButton");
    EXPECT_EQ(Notice(), platform::Format(Str("20325"), 20));
    EXPECT_EQ(Hub()->GetCurrentUI(), Tab::CU_Home);
    EXPECT_TRUE(Hub()->ObjClickOff());
    // One press closes the notice and is not also a back key for the lobby.
    BackKey();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Check(), "");
    EXPECT_FALSE(Hub()->IsPopupOn());
    EXPECT_FALSE(Hub()->ObjClickOff());
    // The next one asks again; confirming quits.
    BackKey();
    EXPECT_EQ(Check(), Str("20257"));
    TapPath("PopupUI/CheckPopup/CheckBtn");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(LobbyHubTest, AFullScreenWindowClosesOnTheBackKeyAndGivesTheBarBack) {
    data_->clearedStage = 15;
    Enter();
    TapPath("BottomUI/Buttons/AdventureButton");
    TapPath("AdventureUI/Buttons/Daily/DailyBtn");
    EXPECT_TRUE(Shown("DailyBattleUI"));
    EXPECT_FALSE(Shown("BottomUI"));
    BackKey();
    EXPECT_FALSE(Shown("DailyBattleUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    EXPECT_EQ(Hub()->GetCurrentUI(), Tab::CU_Adventure);
    // With the bar back the next press returns home.
    BackKey();
    EXPECT_EQ(Hub()->GetCurrentUI(), Tab::CU_Home);
}

TEST_F(LobbyHubTest, AScreenThatGoesAwayGivesItsFlagsBack) {
    Enter();
    TapPath("MainLobby/TopLeftButtons/MissionButton");
    EXPECT_TRUE(Shown("MissionUI"));
    EXPECT_TRUE(Hub()->ObjClickOff());
    TapPath("MissionUI/ExitBtn");
    EXPECT_FALSE(Hub()->ObjClickOff());

    // A popup hidden with its parent (not by its own button) does not leave the back key dead.
    Hub()->OpenIdleRewardBox();
    H().StepFrames(1);
    EXPECT_TRUE(Shown("IdleBoxRewardPopup"));
    EXPECT_TRUE(Hub()->IsPopupOn());
    BackKey();
    EXPECT_EQ(Check(), "") << "the back key waits while the chest popup is open";
    Obj("IdleBoxRewardPopup")->SetActive(false);
    EXPECT_FALSE(Hub()->IsPopupOn());
    EXPECT_FALSE(Hub()->ObjClickOff());
    H().StepFrames(1);
    BackKey();
    EXPECT_EQ(Check(), Str("20257"));
}

TEST_F(LobbyHubTest, TheTopRightButtonsWaitForTheShopListAndTheDailyDeal) {
    for (const bool listReads : {true, false}) {
        Restart();
        SetUp();
        transport_->Script({.urlContains = "shop/list/", .body = listReads ? "{}" : "[oops"});
        transport_->Script({.urlContains = "gacha/dailyDeal/items/", .body = "{}"});
        Enter();
        H().StepFrames(4);
        EXPECT_EQ(Shown("MainLobby/TopRightButtons"), listReads) << listReads;
        EXPECT_EQ(SentCount("gacha/dailyDeal/items/77"), listReads ? 1 : 0) << listReads;
        EXPECT_EQ(data_->ShopData().has_value(), listReads) << listReads;
    }
}

TEST_F(LobbyHubTest, TheFirstTabFollowsTheBattleJustLeftOnce) {
    struct Case {
        ZUG::eIngameModeType mode;
        Tab tab;
        int shortCut;
        bool daily;
    };
    using M = ZUG::eIngameModeType;
    for (const Case c :
         {Case{M::Non, Tab::CU_Home, 0, false}, Case{M::Normal, Tab::CU_Home, 0, false},
          Case{M::ArenaDef, Tab::CU_Arena, 1, false}, Case{M::HeroBattle, Tab::CU_Arena, 2, false},
          Case{M::DailyGold, Tab::CU_Adventure, 0, true},
          Case{M::Event, Tab::CU_Adventure, 0, true},
          Case{static_cast<M>(0), Tab::CU_Home, 0, false}}) {
        Restart();
        SetUp();
        data_->clearedStage = 45;
        ModeManager::GetInstance()->ModeType = c.mode;
        Enter();
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(Hub()->GetCurrentUI(), c.tab) << mode;
        EXPECT_EQ(Obj("ArenaSelectUI")->GetComponent<ArenaSelectUI>()->shortCut, c.shortCut)
            << mode;
        EXPECT_EQ(Shown("DailyBattleUI"), c.daily) << mode;
        EXPECT_EQ(ModeManager::GetInstance()->ModeType, M::Non) << mode;
        // Mode 0 presses no tab button: Home's selected look stays as the scene has it.
        EXPECT_EQ(Shown("BottomUI/Buttons/HomeButton/Enable"), c.tab == Tab::CU_Home && mode != 0)
            << mode;
    }
}

}  // namespace
