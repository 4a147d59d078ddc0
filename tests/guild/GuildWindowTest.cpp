// The guild window: its layout for a member and for a guildless player, the membership check
// before every tab and every guild action (its users and both of its answers), the check that
// stops after one reload, and the list tab's list from its first row.

#include <functional>

#include "engine/core/Transform.h"
#include "guild/GuildFixture.h"

namespace {

// Plays the server for the guild window and checks which requests go out, which panel and buttons
// show and which notice appears. The client's user record decides the first layout, and a
// membership check then confirms or contradicts it. An agreeing answer runs the waiting action;
// the other one reloads the record, shows a notice where the action has one, and lays the window
// out anew. Answers have to be given in the order the requests are sent, since most steps send the
// next request only when the previous one is answered.
class GuildWindowTest : public GuildFixture {
protected:
    static constexpr const char* kInfo = "GET guild/info/9";
    // The list tab's position reveals the layout: 240 beside the member tabs, -240 when it stands
    // alone.
    float ListTabX() { return G("GuildListTab")->GetTransform()->LocalPosition().x; }
    bool MemberButtonsShown() {
        return GShown("GuildMainTab") && GShown("GuildChattingTab") && GShown("GuildMemberTab") &&
               GShown("GuildRankTab");
    }
    // Not the opposite of MemberButtonsShown: if only some of the four tabs are visible, both
    // return false, so a half-done layout fails either check.
    bool MemberButtonsHidden() {
        return !GShown("GuildMainTab") && !GShown("GuildChattingTab") &&
               !GShown("GuildMemberTab") && !GShown("GuildRankTab");
    }
    /// Which panel is active: the only record of the current tab.
    std::string Panel() {
        // Active panels are joined with "+", so two open at once give "GuildMain+GuildChat" and
        // fail a comparison with a single name.
        std::string shown;
        for (const char* panel :
             {"GuildMain", "GuildChat", "GuildMemberUI", "GuildRankUI", "GuildListUI"}) {
            if (GShown(panel))
                shown += shown.empty() ? panel : std::string("+") + panel;
        }
        return shown;
    }
    std::size_t ListRows() { return Rows("GuildListUI/GuildListScroll/Content").size(); }
};

TEST_F(GuildWindowTest, AGuildlessPlayerSeesOnlyTheListTabAfterOneCheck) {
    SetGuild(0);
    // Marks how much has been sent so far; GuildSent then lists only the guild requests made after
    // this point.
    const std::size_t before = SentSoFar();
    OpenWindow();
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{kIsMember});
    EXPECT_TRUE(MemberButtonsHidden());
    EXPECT_TRUE(GShown("GuildListTab"));
    EXPECT_FLOAT_EQ(ListTabX(), -240.0f);
    EXPECT_FALSE(Shown("BottomUI"));
    const int clicks = Clicks();
    Answer(kIsMember, "0");
    // The opening check also serves the list tab here: the list is requested straight away,
    // without the second check that a member's main tab makes.
    EXPECT_EQ(GuildSent(before), (std::vector<std::string>{kIsMember, kList}));
    // One click sound for the switch, and none for opening the window or waiting on the check.
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_TRUE(TabSelected("GuildListTab"));
    EXPECT_FALSE(TabSelected("GuildMainTab"));
    EXPECT_EQ(Panel(), "GuildListUI");
    Answer(kList, GuildListReply(3));
    EXPECT_EQ(ListRows(), 3u);
    EXPECT_EQ(Notice(), "");
}

TEST_F(GuildWindowTest, AMemberIsCheckedTwiceAndLandsOnTheMainTab) {
    SetGuild(9);
    const std::size_t before = SentSoFar();
    OpenWindow();
    // The buttons keep their look until the server answers.
    EXPECT_TRUE(MemberButtonsShown());
    // This answer settles the layout and starts the main tab, which asks again before it switches.
    // The guild info is requested only after the second agreement.
    Answer(kIsMember, "1");
    EXPECT_EQ(WaitingFor(kIsMember), 1) << "the main tab checks a second time";
    EXPECT_TRUE(MemberButtonsShown());
    EXPECT_FLOAT_EQ(ListTabX(), 240.0f);
    Answer(kIsMember, "1");
    EXPECT_EQ(GuildSent(before), (std::vector<std::string>{kIsMember, kIsMember, kInfo}));
    EXPECT_EQ(Panel(), "GuildMain");
    EXPECT_TRUE(TabSelected("GuildMainTab"));
    for (const char* other : {"GuildChattingTab", "GuildMemberTab", "GuildRankTab", "GuildListTab"})
        EXPECT_FALSE(TabSelected(other)) << other;
}

TEST_F(GuildWindowTest, APlayerKickedWhileAwayIsLaidOutAsGuildlessAndTold) {
    SetGuild(9);
    OpenWindow();
    // The record says guild 9 and the server says none, so the client fetches the record again
    // instead of trusting either side.
    Answer(kIsMember, "0");
    EXPECT_EQ(WaitingFor(kGetUser), 1);
    EXPECT_EQ(Notice(), "") << "the notice follows the reload";
    Answer(kGetUser, UserRecord(0));
    EXPECT_EQ(GuildNum(), 0);
    EXPECT_TRUE(MemberButtonsHidden());
    EXPECT_FLOAT_EQ(ListTabX(), -240.0f);
    EXPECT_EQ(Notice(), Str("20477"));
    CloseNotice();
    // The list tab's own check follows and agrees.
    Answer(kIsMember, "0");
    EXPECT_EQ(Panel(), "GuildListUI");
    EXPECT_EQ(WaitingFor(kList), 1);
    // The list tab's agreeing check must not cause a second reload.
    EXPECT_EQ(SentCount("users/getuser/"), 1);
}

TEST_F(GuildWindowTest, APlayerAcceptedWhileAwayIsLaidOutAsAMemberWithoutTheList) {
    OpenGuildless();
    const std::size_t before = SentSoFar();
    GTap("GuildListTab");
    // A guildless player's list tab expects "0", so "1" is the contradicting answer and stops the
    // list from loading.
    Answer(kIsMember, "1");
    Answer(kGetUser, UserRecord(9));
    EXPECT_EQ(Notice(), Str("20481"));
    CloseNotice();
    // Two answers are needed: one for the new layout and one for the main tab that this layout
    // opens.
    Answer(kIsMember, "1");
    Answer(kIsMember, "1");
    EXPECT_EQ(Panel(), "GuildMain");
    EXPECT_TRUE(MemberButtonsShown());
    EXPECT_FLOAT_EQ(ListTabX(), 240.0f);
    // No list request appears in the sequence, so the tap on the list tab was dropped and not
    // carried out after the reload.
    EXPECT_EQ(GuildSent(before),
              (std::vector<std::string>{kIsMember, kGetUser, kIsMember, kIsMember, kInfo}));
}

TEST_F(GuildWindowTest, ARankTabAnswered0KeepsTheTabAndMakesNoSound) {
    OpenAsMember();
    ASSERT_EQ(Panel(), "GuildMain");
    const int clicks = Clicks();
    GTap("GuildRankTab");
    Answer(kIsMember, "0");
    EXPECT_EQ(Panel(), "GuildMain");
    EXPECT_TRUE(TabSelected("GuildMainTab"));
    // The sound belongs to the switch and not to the press, so a refused tab stays silent.
    EXPECT_EQ(Clicks(), clicks);
    Answer(kGetUser, UserRecord(0));
    EXPECT_EQ(Notice(), Str("20477"));
    // An agreeing rank tab switches, with its sound.
    CloseNotice();
    Restart();
    SetUp();
    OpenAsMember();
    const int before = Clicks();
    GTap("GuildRankTab");
    Answer(kIsMember, "1");
    EXPECT_EQ(Panel(), "GuildRankUI");
    EXPECT_TRUE(TabSelected("GuildRankTab"));
    EXPECT_EQ(Clicks(), before + 1);
}

// Every user of the check, through its own control: the server's agreeing answer runs the
// action, the other answer reloads the user record and shows that user's notice (or none).
TEST_F(GuildWindowTest, TheCheckAgreesOrReloadsAndTellsForEachOfItsUsers) {
    struct Case {
        const char* user;
        std::function<void()> reach;  // up to the press that sends the check
        const char* agree;
        const char* disagree;
        std::function<bool()> acted;
        const char* notice;
    };
    // Uses up both opening checks and the info request and closes the notice, so that the action
    // under test leaves exactly one check waiting and starts with no notice on screen.
    const auto memberOnMain = [this] {
        SetGuild(9);
        OpenWindow();
        Answer(kIsMember, "1");
        Answer(kIsMember, "1");
        Answer(kInfo, std::nullopt);
        CloseNotice();
    };
    // Each entry gives the press, the agreeing and the contradicting answer, a sign that the
    // action ran, and the notice. For the set-up that sign is the main tab's second check. Actions
    // open to guildless players agree on "0", those of members on "1"; the list tab appears twice
    // because its agreeing answer depends on the player.
    const Case cases[] = {
        {"window set-up",
         [this] {
             SetGuild(9);
             OpenWindow();
         },
         "1", "0", [this] { return WaitingFor(kIsMember) == 1; }, "20477"},
        {"a tab button",
         [&, this] {
             memberOnMain();
             GTap("GuildMemberTab");
         },
         "1", "0", [this] { return Panel() == "GuildMemberUI"; }, "20477"},
        {"the list tab of a member",
         [&, this] {
             memberOnMain();
             GTap("GuildListTab");
         },
         "1", "0", [this] { return WaitingFor(kList) == 1; }, "20477"},
        {"the list tab of a guildless player",
         [this] {
             OpenGuildless();
             GTap("GuildListTab");
         },
         "0", "1", [this] { return WaitingFor(kList) == 1; }, "20481"},
        {"a row's join button",
         [this] {
             // One guild in the list is enough to have a row with a join button.
             OpenGuildless(GuildListReply(1));
             H().Tap(*Rows("GuildListUI/GuildListScroll/Content")[0]->FindChild("RankOn/JoinBtn"));
         },
         "0", "1", [this] { return !Check().empty(); }, "20481"},
        {"the create button",
         [this] {
             OpenGuildless();
             GTap("GuildListUI/MakeBtn");
         },
         "0", "1", [this] { return GShown("GuildMakePopup"); }, "20481"},
        {"the withdraw button",
         [&, this] {
             // The member tab needs its own check and both of its lists answered before the
             // withdraw button is pressed.
             memberOnMain();
             GTap("GuildMemberTab");
             Answer(kIsMember, "1");
             Answer("GET guild/list/member/9", "[]");
             Answer("GET guild/join/grant/list/9", "[]");
             GTap("GuildMemberUI/MemberScroll/Content/DrawBtn");
             // The membership check goes out only after the player has confirmed the withdrawal.
             ConfirmCheck();
         },
         "1", "0", [this] { return WaitingFor("POST guild/withdraw/77") == 1; }, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool agrees : {true, false}) {
            SCOPED_TRACE(std::string(c.user) + (agrees ? ": agrees" : ": disagrees"));
            Restart();
            SetUp();
            c.reach();
            // Exactly one waiting check shows that the control asked once and that no earlier
            // check is left to take the answer meant for it.
            ASSERT_EQ(WaitingFor(kIsMember), 1);
            Answer(kIsMember, agrees ? c.agree : c.disagree);
            if (agrees) {
                EXPECT_TRUE(c.acted());
                EXPECT_EQ(WaitingFor(kGetUser), 0);
                EXPECT_EQ(Notice(), "");
                continue;
            }
            // The action must not have run on the old record, neither before nor during the
            // reload.
            EXPECT_FALSE(c.acted());
            ASSERT_EQ(WaitingFor(kGetUser), 1);
            // The record the server now holds: the state it answered.
            Answer(kGetUser, UserRecord(std::string(c.disagree) == "1" ? 9 : 0));
            // Withdrawing has no notice, so its null entry expects an empty one.
            EXPECT_EQ(Notice(), c.notice ? Str(c.notice) : "");
        }
    }
}

TEST_F(GuildWindowTest, AFailedReloadShowsTheNoticeAndStopsWhileOffline) {
    SetGuild(9);
    OpenWindow();
    Answer(kIsMember, std::nullopt);  // a failed answer means guildless
    // Without a new record the client keeps guild 9 and the member layout. Laying the window out
    // again would send another check, which would fail as well and keep the cycle going while
    // offline.
    Answer(kGetUser, std::nullopt);
    EXPECT_EQ(Notice(), Str("20477"));
    EXPECT_EQ(WaitingFor(kIsMember), 0) << "the window is not laid out again";
    EXPECT_EQ(WaitingFor(kGetUser), 0);
    EXPECT_EQ(GuildNum(), 9);
    EXPECT_TRUE(MemberButtonsShown());
}

TEST_F(GuildWindowTest, ARecordTheServerContradictsCostsOneReloadAndOneNotice) {
    struct Case {
        const char* name;
        int recordGuild;  // what the client holds and the reload brings back
        const char* answer;
        const char* notice;
    };
    // In both cases the reload returns what the client already held, so the record and the check
    // go on disagreeing.
    for (const Case& c : {Case{"names a guild, the server says 0", 9, "0", "20477"},
                          Case{"names none, the server says 1", 0, "1", "20481"}}) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        SetGuild(c.recordGuild);
        OpenWindow();
        // A guildless window is first brought to its list by an agreeing answer; the contradiction
        // then comes from pressing the list tab.
        if (c.recordGuild == 0) {
            // The list tab's check.
            Answer(kIsMember, "0");
            Answer(kList, "[]");
            GTap("GuildListTab");
        }
        Answer(kIsMember, c.answer);
        Answer(kGetUser, UserRecord(c.recordGuild));
        EXPECT_EQ(Notice(), Str(c.notice));
        // The new layout checks once more; its disagreement ends there.
        ASSERT_EQ(WaitingFor(kIsMember), 1);
        // The second contradiction has to end the matter. If it reloaded again, check and reload
        // would follow each other without end.
        Answer(kIsMember, c.answer);
        EXPECT_EQ(WaitingFor(kGetUser), 0);
        EXPECT_EQ(WaitingFor(kIsMember), 0);
        EXPECT_EQ(SentCount("users/getuser/"), 1);
        CloseNotice();
        // With the only notice closed nothing may appear behind it, which would reveal a second
        // one.
        EXPECT_EQ(Notice(), "") << "one notice";
    }
}

TEST_F(GuildWindowTest, PressingTheListTabAgainShowsTheListFromItsFirstRow) {
    // Rows come in steps of 20: of 45 guilds 20 show first, and dragging past the end brings the
    // total to 40.
    OpenGuildless(GuildListReply(45));
    ASSERT_EQ(ListRows(), 20u);
    DragListPastItsEnd();
    ASSERT_EQ(ListRows(), 40u);
    GTap("GuildListTab");
    Answer(kIsMember, "0");
    Answer(kList, GuildListReply(45));
    // Back to 20 rows starting with Guild1, so the reload replaces the 40 rows and does not add to
    // them.
    EXPECT_EQ(ListRows(), 20u);
    EXPECT_EQ(RowText(Rows("GuildListUI/GuildListScroll/Content")[0], "RankOn/NameText"), "Guild1");
    // A failed list keeps the rows and says so.
    GTap("GuildListTab");
    Answer(kIsMember, "0");
    Answer(kList, std::nullopt);
    EXPECT_EQ(ListRows(), 20u);
    EXPECT_EQ(Notice(), Str("20036"));
}

TEST_F(GuildWindowTest, EachOpeningAddsItsHandlersOnceAndHidingGivesTheBarBack) {
    SetGuild(0);
    // Even rounds leave by the back button and odd ones by the back key; both must hide the window
    // and bring the bottom bar back.
    for (int i = 0; i < 4; ++i) {
        OpenWindow();
        Answer(kIsMember, "0");
        Answer(kList, "[]");
        if (i % 2 == 0)
            GTap("BackBtn");
        else
            BackKey();
        EXPECT_FALSE(GShown("")) << i;
        EXPECT_TRUE(Shown("BottomUI")) << i;
        // A fresh game for each round, so these rounds cannot show handlers piling up; the loop
        // further down reopens the window within one game for that.
        Restart();
        SetUp();
        SetGuild(0);
    }
    OpenWindow();
    Answer(kIsMember, "0");
    Answer(kList, "[]");
    for (int i = 0; i < 5; ++i) {
        GTap("BackBtn");
        TapPath("AdventureUI/Buttons/Guild/GuildBtn");
        Answer(kIsMember, "0");
        Answer(kList, "[]");
    }
    const std::size_t before = SentSoFar();
    GTap("GuildListTab");
    // The window has now been opened six times in this game. If every opening added its handlers
    // again, this one tap would send several checks.
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{kIsMember});
}

}  // namespace
