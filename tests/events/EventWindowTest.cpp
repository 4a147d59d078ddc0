// The event window as the home screen and the lobby's event icons open it: the event tabs chosen
// from the event information, the page a shortcut selects, the 30-day cells with their claim,
// the tab badges, and what a failed reply keeps.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "events/EventWindowFixture.h"
#include "lobby/LobbyPackageIcon.h"
#include "lobby/LobbyPackageIconControl.h"

namespace {

// Opens the event window by the home screen's button or a lobby icon, answers its requests one at
// a time, and checks tabs, pages, cells, badges and claims after each step. The 30-day cells are
// filled from the attendance record in the game data, while the event tabs wait for the event
// information, so tests can look at the window before and after that answer. Claims are held until
// a test answers them, which lets it count what is sent while one is outstanding. Closing and
// showing the window again separates what lasts for one showing from what the window keeps.
constexpr const char* kClaim = "users/attendance/reward/77";

class EventWindowTest : public EventWindowFixture {
protected:
    engine::GameObject* Cell(int day) {
        return Obj("AttendenceUI/Pages/Day28/AttendencItem" + std::to_string(day));
    }
    /// Opens the window through a lobby event icon of `eventId`.
    void OpenByIcon(int eventId) {
        // The icon reply has to be scripted before Enter loads the lobby. Callers also set an
        // attendance record first: unlike OpenWindow, this path does not answer the request for a
        // missing one.
        transport_->Script({.urlContains = "lobby/icon",
                            .body = R"([{"event_type":"e","event_id":)" + std::to_string(eventId) +
                                    R"(,"ui_order":1}])"});
        Enter();
        ASSERT_TRUE(AnswerHeld("event/info/user/77", "{}"));
        H().StepFrames(6);
        auto* control = Obj("MainLobby/PackageIcons")->GetComponent<LobbyPackageIconControl>();
        ASSERT_EQ(control->_iconList.size(), 1u);
        H().Tap(*control->_iconList[0]);
        ASSERT_TRUE(Shown(kWindow));
    }
};

struct TabCase {
    const char* name;
    std::vector<int> able;
    std::vector<int> tabs;
};

TEST_F(EventWindowTest, TheFirstThreeAbleTypesInPriorityGetTabsLeftToRight) {
    const char* labels[9] = {"", "25067", "25068", "25069", "", "", "", "25171", "25177"};
    for (const TabCase& c : {
             TabCase{"none able", {}, {}},
             TabCase{"daily alone", {1}, {1}},
             TabCase{"all but daily", {2, 3, 7, 8}, {2, 3, 7}},
             TabCase{"all five", {1, 2, 3, 7, 8}, {1, 2, 3}},
             TabCase{"the two gachas", {7, 8}, {7, 8}},
         }) {
        Restart();
        SetUp();
        Attendance(5, 1);
        OpenWindow();
        // Info takes an initializer_list, which a vector cannot be turned into, so the case's
        // types are switched on by hand in information that has all five off.
        nlohmann::json info = Info();
        for (int type : c.able)
            info["type" + std::to_string(type)]["isEventAble"] = 1;
        ASSERT_TRUE(AnswerInfo(info));
        EXPECT_EQ(TabTypes(), c.tabs) << c.name;
        // Tabs stand 150 apart from -75 on and are not centred again when there are fewer: a
        // single tab is still at -75.
        const float xs[] = {-75.0f, 75.0f, 225.0f};
        for (std::size_t i = 0; i < c.tabs.size(); ++i) {
            GeneralTabUI* tab = Tab(c.tabs[i]);
            ASSERT_NE(tab, nullptr) << c.name;
            const glm::vec3 at = tab->GetGameObject()->GetTransform()->LocalPosition();
            EXPECT_FLOAT_EQ(at.x, xs[i]) << c.name << " tab " << i;
            EXPECT_NEAR(at.y, 375.4f, 1e-3) << c.name;
            EXPECT_EQ(tab->GetGameObject()->FindChild("Text")->GetComponent<engine::Text>()->text,
                      Str(labels[c.tabs[i]]))
                << c.name;
            EXPECT_FALSE(Selected(tab)) << c.name;
        }
        EXPECT_TRUE(Selected(Window()->_28DayTab.Get())) << c.name;
        EXPECT_EQ(PageShown(), "Day28") << c.name;
        // Hiding destroys the tabs; the next showing builds them again, once.
        Close();
        EXPECT_TRUE(Window()->_dynamicTabs.empty()) << c.name;
        TapPath("MainLobby/TopLeftButtons/AttendButton");
        transport_->Script({.urlContains = kInfo, .body = info.dump()});
        H().StepFrames(3);
        EXPECT_EQ(TabTypes(), c.tabs) << c.name << " again";
        // Counts the objects under the tabs' parent, so a tab left over from the first showing
        // would be found here even if the window's own list is right.
        EXPECT_EQ(RowCount("AttendenceUI/Tabs/EventTabs"), c.tabs.size()) << c.name;
    }
}

TEST_F(EventWindowTest, AnEventTabSelectsItsPageAndTheThirtyDayTabComesBack) {
    Attendance(5, 1);
    OpenWindow();
    ASSERT_TRUE(AnswerInfo(Info({1, 2})));
    H().Tap(*Tab(2));
    EXPECT_EQ(PageShown(), "GrowUpEvent");
    EXPECT_TRUE(Selected(Tab(2)));
    EXPECT_FALSE(Selected(Tab(1)));
    EXPECT_FALSE(Selected(Window()->_28DayTab.Get()));
    H().Tap(*Tab(1));
    EXPECT_EQ(PageShown(), "DailyAttendEvent");
    EXPECT_TRUE(Selected(Tab(1)));
    EXPECT_FALSE(Selected(Tab(2)));
    H().Tap(*Window()->_28DayTab);
    EXPECT_EQ(PageShown(), "Day28");
    EXPECT_TRUE(Selected(Window()->_28DayTab.Get()));
    EXPECT_FALSE(Selected(Tab(1)));
    // The window holds the lobby's objects while it shows and pauses nothing after it closed.
    EXPECT_TRUE(Hub()->ObjClickOff());
    Close();
    EXPECT_FALSE(Hub()->ObjClickOff());
}

struct ShortcutCase {
    const char* name;
    int eventId;
    const char* page;
    // 0 when no event tab is to be highlighted; 8 is a page shown without a tab of its own.
    int selectedTab;
};

TEST_F(EventWindowTest, AShortcutSelectsItsPageWhenTheInformationArrivesAndIsThenGone) {
    for (const ShortcutCase& c : {
             ShortcutCase{"daily attendance", 1, "DailyAttendEvent", 1},
             ShortcutCase{"grow-up", 2, "GrowUpEvent", 2},
             ShortcutCase{"pick-up selects nothing", 3, "", 0},
             ShortcutCase{"hero gacha", 7, "HeroGachaEvent", 7},
             ShortcutCase{"new pick-up", 8, "NewPickUpEvent", 8},
         }) {
        Restart();
        SetUp();
        Attendance(5, 1);
        OpenByIcon(c.eventId);
        // Until the reply the window selects no page of its own.
        EXPECT_EQ(PageShown(), "") << c.name;
        // Types 3 and 8 are off in this answer. Event 3 selects nothing, while event 8 shows its
        // page all the same.
        ASSERT_TRUE(AnswerInfo(Info({1, 2, 7})));
        if (c.eventId == 8) {
            // Only the first three able types have tabs; the page still follows the shortcut.
            EXPECT_EQ(Tab(8), nullptr) << c.name;
        }
        EXPECT_EQ(PageShown(), c.page) << c.name;
        if (c.selectedTab != 0 && c.selectedTab != 8) {
            EXPECT_TRUE(Selected(Tab(c.selectedTab))) << c.name;
        }
        EXPECT_FALSE(Selected(Window()->_28DayTab.Get())) << c.name;
        Close();
        TapPath("MainLobby/TopLeftButtons/AttendButton");
        // This showing is read before its information is answered and already has the 30-day page,
        // so the first showing used the shortcut up.
        EXPECT_EQ(PageShown(), "Day28") << c.name << " next showing";
    }
}

TEST_F(EventWindowTest, AFailedReplyKeepsTheTabsOfTheInformationHeldAndStillServesAShortcut) {
    Attendance(5, 1);
    OpenWindow();
    ASSERT_TRUE(AnswerInfo(Info({1, 2})));
    Close();
    // A new showing whose reply fails offers the events the window knows.
    TapPath("MainLobby/TopLeftButtons/AttendButton");
    // The window still holds the earlier answer, and the tabs destroyed on closing are rebuilt
    // from it as types 1 and 2.
    transport_->Script({.urlContains = kInfo,
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "no route"});
    H().StepFrames(3);
    EXPECT_EQ(TabTypes(), (std::vector<int>{1, 2}));
    // So does a reply that does not read.
    Close();
    // Sets the shortcut directly while the window is closed. The HTML reply below cannot be parsed
    // as JSON, so the page is chosen from the information already held.
    Window()->EventShortCut(2);
    TapPath("MainLobby/TopLeftButtons/AttendButton");
    transport_->Script({.urlContains = kInfo, .body = "<html>busy</html>"});
    H().StepFrames(3);
    EXPECT_EQ(TabTypes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(PageShown(), "GrowUpEvent");
    EXPECT_TRUE(Selected(Tab(2)));
}

TEST_F(EventWindowTest, AShortcutWithoutAnyInformationSelectsNothing) {
    Attendance(5, 1);
    OpenByIcon(2);
    // The window's first request fails here, so unlike in the test before, no earlier information
    // is held to build tabs or choose a page from.
    ASSERT_TRUE(AnswerInfo(std::nullopt));
    EXPECT_TRUE(TabTypes().empty());
    EXPECT_EQ(PageShown(), "");
    // The 30-day tab still works.
    H().Tap(*Window()->_28DayTab);
    EXPECT_EQ(PageShown(), "Day28");
}

struct CellCase {
    const char* name;
    int taken;
    std::vector<int> stamped;
    int claims;
};

TEST_F(EventWindowTest, TheThirtyDayCellsStampThePastFrameTodayAndClaimItHalfASecondLater) {
    for (const CellCase& c : {
             CellCase{"day 5 waiting", 0, {1, 2, 3, 4}, 1},
             CellCase{"day 5 taken", 1, {1, 2, 3, 4, 5}, 0},
         }) {
        Restart();
        SetUp();
        Attendance(5, c.taken);
        // A day with two reward rows shows the first.
        data_->myAttendance->items->push_back(
            {.item_code = kJewel, .item_count = 7, .serial_count = 5});
        // The event information stays unanswered until the badge check at the end, so everything
        // the cells show up to there comes from the attendance record.
        OpenWindow();
        for (int day = 1; day <= AttendenceUI::kDayCells; ++day) {
            engine::GameObject* cell = Cell(day);
            const std::string name = std::string(c.name) + ", day " + std::to_string(day);
            const bool stamped =
                std::find(c.stamped.begin(), c.stamped.end(), day) != c.stamped.end();
            // The stamp takes the place of the icon and the count and goes with the gray
            // background. While day 5 waits this holds for cells 1 to 4; once it is taken, cell 5
            // joins them.
            EXPECT_EQ(ShownIn(cell, "Stamp"), stamped) << name;
            EXPECT_EQ(ShownIn(cell, "Icon"), !stamped) << name;
            EXPECT_EQ(ShownIn(cell, "CountText"), !stamped) << name;
            EXPECT_EQ(ShownIn(cell, "TodayFrame"), day == 5) << name;
            EXPECT_EQ(SpriteOf(std::string("AttendenceUI/Pages/Day28/AttendencItem") +
                               std::to_string(day) + "/Bg"),
                      stamped ? "Sprites/Event/Event_AttendItemBgGray"
                              : "Sprites/Event/Event_AttendItemBg")
                << name;
            EXPECT_EQ(TextIn(cell, "DayText"), std::to_string(day)) << name;
        }
        // Day 5 pays 5 x 100 and not the 7 of its second row; day 12 pays 1,200, written with a
        // separator.
        EXPECT_EQ(TextIn(Cell(5), "CountText"), "X500") << c.name;
        EXPECT_EQ(TextIn(Cell(12), "CountText"), "X1,200") << c.name;
        EXPECT_EQ(TextIn(Cell(5), "Bubble/Text"), ItemName(kGold)) << c.name;
        // These are 24 frames without a claim, then 12 more in which it goes out. The further 2 s
        // would reveal a repeat while the answer is still outstanding.
        StepSeconds(0.4);
        EXPECT_EQ(SentCount(kClaim), 0) << c.name << ": before the half second";
        StepSeconds(0.2);
        EXPECT_EQ(SentCount(kClaim), c.claims) << c.name;
        StepSeconds(2.0);
        EXPECT_EQ(SentCount(kClaim), c.claims) << c.name;
        // The badge of the 30-day tab follows today's reward.
        ASSERT_TRUE(AnswerInfo(Info()));
        EXPECT_EQ(BadgeOn(Window()->_28DayTab.Get()), c.taken == 0) << c.name;
    }
}

TEST_F(EventWindowTest, AClaimThatWentThroughShowsTheCellsRewardAndStampsToday) {
    Attendance(5, 0);
    OpenWindow();
    StepSeconds(0.6);
    ASSERT_EQ(SentCount(kClaim), 1);
    EXPECT_EQ(Sent().back().rfind("GET ", 0), 0u);
    // The popup shows the cell's reward, whatever the server granted.
    const int moneyReads = SentCount("users/currency/all/77");
    ASSERT_TRUE(AnswerHeld(kClaim, "2"));
    ASSERT_TRUE(Shown("PopupUI/RecievePopup"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/Title/Text"), Str("20154"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/RewardName/Text"), ItemName(kGold));
    EXPECT_NE(TextOf("PopupUI/RecievePopup/CountText").find("500"), std::string::npos);
    // The flag in the shared record changes together with the cell. A page filled from a taken day
    // starts no claim, which the last count of this test relies on.
    EXPECT_EQ(data_->myAttendance->userInfo->front().isTakeReward, 1);
    EXPECT_TRUE(ShownIn(Cell(5), "Stamp"));
    EXPECT_FALSE(BadgeOn(Window()->_28DayTab.Get()));
    // The server booked the reward: the money is read again and the top bar shows it.
    EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + 1);
    ASSERT_TRUE(AnswerHeld("users/currency/all/77", R"([{"gold":2500,"cash":40}])"));
    EXPECT_EQ(data_->Coin(), 2500);
    EXPECT_EQ(TextOf("TopUI/Coin/Text"), "2,500");
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kClaim), 1);
}

TEST_F(EventWindowTest, AFailedClaimShowsTheNoticeAndClaimsAgainOnlyOnATapOrTheNextShowing) {
    Attendance(5, 0);
    OpenWindow();
    StepSeconds(0.6);
    ASSERT_EQ(SentCount(kClaim), 1);
    const int moneyReads = SentCount("users/currency/all/77");
    ASSERT_TRUE(AnswerHeld(kClaim, std::nullopt));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads) << "nothing was booked";
    EXPECT_EQ(data_->myAttendance->userInfo->front().isTakeReward, 0);
    EXPECT_FALSE(ShownIn(Cell(5), "Stamp"));
    EXPECT_TRUE(ShownIn(Cell(5), "TodayFrame"));
    // The page was refilled, but today's cell does not claim by itself while the server fails.
    StepSeconds(3.0);
    EXPECT_EQ(SentCount(kClaim), 1);
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // Selecting the tab again sends no claim after a failure, while a tap on today's cell does.
    // The counts run 1 for the automatic claim, 2 for that tap and 3 for the next showing.
    H().Tap(*Window()->_28DayTab);
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kClaim), 1);
    TapIn(Cell(5), "Bg");
    EXPECT_EQ(SentCount(kClaim), 2);
    // This claim is answered as failed too, so that none is outstanding when the window is shown
    // again.
    ASSERT_TRUE(AnswerHeld(kClaim, std::nullopt));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // The next showing claims by itself again.
    Close();
    TapPath("MainLobby/TopLeftButtons/AttendButton");
    StepSeconds(0.6);
    EXPECT_EQ(SentCount(kClaim), 3);
}

TEST_F(EventWindowTest, ATapOnTodayAndTheAutomaticClaimMakeOneClaimPerShowing) {
    Attendance(5, 0);
    OpenWindow();
    // A tap within the first half second, a second tap and a re-selection while it waits.
    TapIn(Cell(5), "Bg");
    // The tap claims at once without the half-second wait and uses up this showing's claim: the
    // automatic one, the second tap and the re-selection add nothing.
    EXPECT_EQ(SentCount(kClaim), 1);
    TapIn(Cell(5), "Bg");
    H().Tap(*Window()->_28DayTab);
    StepSeconds(1.5);
    EXPECT_EQ(SentCount(kClaim), 1);
    ASSERT_TRUE(AnswerHeld(kClaim, "1"));
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kClaim), 1);
    // Re-selecting the 30-day tab twice within the half second claims once too.
    Restart();
    SetUp();
    Attendance(5, 0);
    OpenWindow();
    // Opening the window has already started one wait, so three selections fall within the same
    // half second and still make one claim. The daily attendance page sends one for each
    // selection.
    H().Tap(*Window()->_28DayTab);
    H().Tap(*Window()->_28DayTab);
    StepSeconds(1.5);
    EXPECT_EQ(SentCount(kClaim), 1);
}

TEST_F(EventWindowTest, WithoutAnAttendanceRecordThePageStaysEmptyAndItsBadgeHidden) {
    // No record is set in this test, so OpenWindow answers the attendance request with a failure
    // and there is nothing to fill the cells from.
    OpenWindow();
    ASSERT_TRUE(AnswerInfo(Info({1})));
    EXPECT_FALSE(BadgeOn(Window()->_28DayTab.Get()));
    EXPECT_FALSE(ShownIn(Cell(1), "Stamp"));
    EXPECT_EQ(TextIn(Cell(1), "DayText"), "");
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kClaim), 0);
}

TEST_F(EventWindowTest, TheEventTabBadgesFollowTheBadgeRecord) {
    struct Case {
        const char* name;
        int attendance, growup;
    };
    for (const Case& c :
         {Case{"both", 1, 1}, Case{"daily", 1, 0}, Case{"grow-up", 0, 1}, Case{"none", 0, 0}}) {
        Restart();
        SetUp();
        Attendance(5, 1);
        // The badge reading is answered before the window opens, but the tabs are built when the
        // information arrives, so a new tab has to take its badge from the record already held.
        OpenWindow(
            nlohmann::json{{"eventAttendance", c.attendance}, {"eventGrowup", c.growup}}.dump());
        ASSERT_TRUE(AnswerInfo(Info({1, 2, 7})));
        EXPECT_EQ(BadgeOn(Tab(1)), c.attendance == 1) << c.name;
        EXPECT_EQ(BadgeOn(Tab(2)), c.growup == 1) << c.name;
        // Type 7 has no flag in this reading, so its badge stays off even when both others are on.
        EXPECT_FALSE(BadgeOn(Tab(7))) << c.name;
    }
}

}  // namespace
