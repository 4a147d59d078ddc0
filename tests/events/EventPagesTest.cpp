// The daily attendance and grow-up pages of the event window: their cells and milestone rows
// by the player's state, the claims they send and what a claim's answer refills, and the
// event period.

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "events/EventWindowFixture.h"

namespace {

// Opens the event window on event information built as JSON, taps its daily attendance and grow-up
// tabs, and checks the cells, rows and requests that follow. Daily and GrowUp make the
// information, OpenDaily and OpenGrowUp bring up the page on it, and the cell and row helpers read
// the page back. A claim that succeeds runs in a fixed order: its answer and the reward popup, two
// badge readings, then a new information request whose answer refills the page. Tests with a case
// table call Restart and SetUp for each case.
constexpr const char* kDailyClaim = "event/accept/attendance/77";
constexpr const char* kGrowClaim = "event/accept/growup/77";
// Neither this address nor kInfo contains the other, so the two counts stay apart. The lobby's own
// badge reading goes here too, which is why the count is 1 before any claim has succeeded.
constexpr const char* kBadges = "event/info/user/77";
constexpr const char* kDaily = "AttendenceUI/Pages/DailyAttendEvent/";
constexpr const char* kHeroList = "AttendenceUI/Pages/GrowUpEvent/HeroList/Content";
constexpr const char* kUnitList = "AttendenceUI/Pages/GrowUpEvent/UnitList/Content";

struct Milestone {
    int level;
    // These are the fixture's kGold and kJewel. A Milestone written as `{10}` sets the level
    // alone, so its hero row reads x1,000 and its army row x20.
    int heroItem = 2010006, heroCount = 1000, unitItem = 2020007, unitCount = 20;
};
struct Reached {
    // unitOrHero is 1 for the hero and 0 for an army unit; taken is 1 once the reward has been
    // received.
    int unitOrHero, level, taken;
};

class EventPagesTest : public EventWindowFixture {
protected:
    void SetUp() override {
        EventWindowFixture::SetUp();
        // Today's 30-day reward is taken, so that page claims nothing here.
        Attendance(5, 1);
    }
    /// Event information with a daily block of `days` rows (day d pays d x 10 jewels).
    static nlohmann::json Daily(int days, int serialCount, int taken, int special) {
        nlohmann::json info = Info({1, 2});
        nlohmann::json rows = nlohmann::json::array();
        for (int day = 1; day <= days; ++day)
            rows.push_back({{"reward_item_code", kJewel},
                            {"reward_item_count", day * 10},
                            {"serial_count", day}});
        info["type1"]["type1Info"] = rows;
        // serialCount is today's day and may pass the seven cells, as 8 does in one case.
        // isGetSpecial runs opposite to isTakeReward: 1 leaves the bonus unstamped, 0 stamps it as
        // taken.
        info["type1"]["type1UserInfo"] = {{"serialCount", serialCount},
                                          {"isTakeReward", taken},
                                          {"intervalDay", 1},
                                          {"isGetSpecial", special}};
        return info;
    }
    /// Opens the window and its daily attendance tab on `info`.
    void OpenDaily(const nlohmann::json& info) {
        OpenWindow();
        // The event tabs are built from this answer, so it has to come before Tab(1) is
        // dereferenced. A failed ASSERT here ends this helper alone; the test that called it runs
        // on.
        ASSERT_TRUE(AnswerInfo(info));
        H().Tap(*Tab(1));
        ASSERT_EQ(PageShown(), "DailyAttendEvent");
    }
    engine::GameObject* DayCell(int day) {
        return Obj(std::string(kDaily) + "AttendencItem" + std::to_string(day));
    }
    engine::GameObject* Bonus() { return Obj(std::string(kDaily) + "SpecialItem"); }

    // A row carries both a hero and an army reward whichever list it is in, and the page shows the
    // one that fits the list. Progress of both kinds shares one user list, told apart by
    // unit_or_hero.
    static nlohmann::json GrowUp(const std::vector<Milestone>& hero,
                                 const std::vector<Milestone>& unit,
                                 const std::vector<Reached>& reached) {
        auto list = [](const std::vector<Milestone>& rows) {
            nlohmann::json out = nlohmann::json::array();
            for (const Milestone& m : rows)
                out.push_back({{"char_level", m.level},
                               {"unit_reward_item_code", m.unitItem},
                               {"unit_reward_item_count", m.unitCount},
                               {"hero_reward_item_code", m.heroItem},
                               {"hero_reward_item_count", m.heroCount}});
            return out;
        };
        nlohmann::json info = Info({1, 2});
        info["type2"]["type2Info"] = {{"hero", list(hero)}, {"unit", list(unit)}};
        nlohmann::json user = nlohmann::json::array();
        for (const Reached& r : reached)
            user.push_back({{"unit_or_hero", r.unitOrHero},
                            {"char_level", r.level},
                            {"is_take_reward", r.taken}});
        info["type2"]["type2UserInfo"] = user;
        return info;
    }
    /// Answers the badge readings a claim's answer starts: the top bar's, then the page's own.
    void AnswerBadges(const std::optional<std::string>& reply) {
        // This first answer is fixed and good; `reply` goes to the page's own reading. Passing
        // std::nullopt makes that one fail, and then the page is not refilled.
        ASSERT_TRUE(AnswerHeld(kBadges, R"({"eventAttendance":0,"eventGrowup":0})"));
        ASSERT_TRUE(AnswerHeld(kBadges, reply));
    }
    void OpenGrowUp(const nlohmann::json& info) {
        OpenWindow();
        ASSERT_TRUE(AnswerInfo(info));
        H().Tap(*Tab(2));
        ASSERT_EQ(PageShown(), "GrowUpEvent");
    }
    bool RowOn(engine::GameObject* row) {
        auto* button = row->FindChild("Bg")->GetComponent<engine::Button>();
        return button->interactable;
    }
    bool RowGray(engine::GameObject* row) {
        return row->FindChild("Bg")->GetComponent<engine::Image>()->material != nullptr;
    }
    /// Taps a row beside its reward slot, where only the row's background lies.
    void TapRowEdge(engine::GameObject* row) {
        H().TapAt(H().ScreenPointOf(*row->FindChild("Bg")) + glm::vec2(170.0f, 0.0f));
    }
};

struct DailyCase {
    const char* name;
    // For example, serialCount 3 with taken 0 means day 3 still waits: days 1 and 2 are stamped,
    // day 3 has the frame and one claim follows.
    int serialCount, taken, special;
    int stampedThrough;  // days 1 .. this are stamped
    int claims;
    bool bonusStamped;
};

TEST_F(EventPagesTest, TheDayCellsFollowTheDayAndTheBonusPaysAfterTheSeventh) {
    RunningEvent(1, "2026-12-20 00:00:00", "2027-01-03 00:00:00", kGold, 3000);
    for (const DailyCase& c : {
             DailyCase{"day 3 waiting", 3, 0, 1, 2, 1, false},
             DailyCase{"day 3 taken", 3, 1, 1, 3, 0, false},
             DailyCase{"past the seventh day, bonus waiting", 8, 0, 1, 7, 1, false},
             DailyCase{"day 6 taken, bonus not yet due", 6, 1, 1, 6, 0, false},
             DailyCase{"bonus taken", 4, 1, 0, 4, 0, true},
         }) {
        // gtest runs SetUp once for the whole test, so each case starts over by hand and adds its
        // event row again before the lobby loads.
        Restart();
        SetUp();
        RunningEvent(1, "2026-12-20 00:00:00", "2027-01-03 00:00:00", kGold, 3000);
        OpenDaily(Daily(7, c.serialCount, c.taken, c.special));
        for (int day = 1; day <= 7; ++day) {
            const std::string name = std::string(c.name) + ", day " + std::to_string(day);
            engine::GameObject* cell = DayCell(day);
            // With serialCount 8 all seven cells are stamped and none has the frame, yet one claim
            // is still expected because the bonus is waiting.
            EXPECT_EQ(ShownIn(cell, "Stamp"), day <= c.stampedThrough) << name;
            EXPECT_EQ(ShownIn(cell, "TodayFrame"), day == c.serialCount) << name;
            EXPECT_EQ(TextIn(cell, "DayText"), std::to_string(day)) << name;
            EXPECT_EQ(TextIn(cell, "CountText"), "X" + std::to_string(day * 10)) << name;
            // Taps never claim.
            EXPECT_EQ(
                Interactable(std::string(kDaily) + "AttendencItem" + std::to_string(day) + "/Bg"),
                c.taken == 0 && day == c.serialCount)
                << name;
        }
        EXPECT_EQ(ShownIn(Bonus(), "Stamp"), c.bonusStamped) << c.name;
        // The bonus comes from the running-event row and not from the daily block: kGold and 3000
        // are the values passed to RunningEvent.
        EXPECT_EQ(TextIn(Bonus(), "CountText"), "X3,000") << c.name;
        EXPECT_EQ(TextIn(Bonus(), "Bubble/Text"), ItemName(kGold)) << c.name;
        EXPECT_FALSE(Interactable(std::string(kDaily) + "SpecialItem/Bg")) << c.name;
        // StepSeconds turns 0.4 s into 24 frames and the next 0.2 s into 12 more, so the claim
        // must go out between frames 24 and 36. The last 2 s show that it is not repeated.
        StepSeconds(0.4);
        EXPECT_EQ(SentCount(kDailyClaim), 0) << c.name;
        StepSeconds(0.2);
        EXPECT_EQ(SentCount(kDailyClaim), c.claims) << c.name;
        StepSeconds(2.0);
        EXPECT_EQ(SentCount(kDailyClaim), c.claims) << c.name;
    }
}

TEST_F(EventPagesTest, TheDailyPageFillsOnlyItsSevenCellsAndShowsNoBonusWithoutItsEventRow) {
    // Nine rows: the two past the seventh have no cell.
    OpenDaily(Daily(9, 2, 1, 1));
    EXPECT_EQ(TextIn(DayCell(7), "CountText"), "X70");
    EXPECT_EQ(TextIn(Bonus(), "CountText"), "");
    EXPECT_EQ(TextIn(Bonus(), "Bubble/Text"), "");
    EXPECT_EQ(SpriteOf(std::string(kDaily) + "SpecialItem/Icon"), "");
    // Five rows: cells 6 and 7 keep what they showed.
    Restart();
    SetUp();
    OpenDaily(Daily(5, 2, 1, 1));
    EXPECT_EQ(TextIn(DayCell(5), "CountText"), "X50");
    EXPECT_EQ(TextIn(DayCell(6), "DayText"), "");
    // A block without rows or user state fills nothing and claims nothing.
    Restart();
    SetUp();
    OpenDaily(Info({1, 2}));
    EXPECT_EQ(TextIn(DayCell(1), "DayText"), "");
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kDailyClaim), 0);
}

TEST_F(EventPagesTest, SelectingTheDailyTabTwiceWithinHalfASecondSendsTwoClaims) {
    OpenWindow();
    ASSERT_TRUE(AnswerInfo(Daily(7, 3, 0, 1)));
    // Each selection starts its own half-second wait and neither cancels the other, so both claims
    // go out. The 30-day page differs: there, repeated selections within the wait make one claim.
    H().Tap(*Tab(1));
    H().Tap(*Tab(1));
    StepSeconds(1.0);
    // The server decides what the second one grants.
    EXPECT_EQ(SentCount(kDailyClaim), 2);
    EXPECT_EQ(Sent().back().rfind("GET ", 0), 0u);
}

TEST_F(EventPagesTest, ADailyClaimShowsItsRewardAndRefillsThePageOnceTheBadgesAreRead) {
    OpenDaily(Daily(7, 3, 0, 1));
    StepSeconds(0.6);
    ASSERT_TRUE(AnswerHeld(kDailyClaim, "1"));
    ASSERT_TRUE(Shown("PopupUI/RecievePopup"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/Title/Text"), Str("25083"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/RewardName/Text"), ItemName(kJewel));
    TapPath("PopupUI/RecievePopup/ReceiveBtn");
    AnswerBadges(R"({"eventAttendance":0,"eventGrowup":1})");
    // The first request came from opening the window; the second is the refill, sent once the
    // badges were read.
    EXPECT_EQ(SentCount(kInfo), 2);
    ASSERT_TRUE(AnswerInfo(Daily(7, 3, 1, 1)));
    EXPECT_TRUE(ShownIn(DayCell(3), "Stamp"));
    EXPECT_FALSE(BadgeOn(Tab(1)));
    EXPECT_TRUE(BadgeOn(Tab(2)));
    EXPECT_EQ(PageShown(), "DailyAttendEvent");
    StepSeconds(1.0);
    EXPECT_EQ(SentCount(kDailyClaim), 1);
}

TEST_F(EventPagesTest, AFailedDailyClaimShowsTheNoticeAndWaitsForTheNextFill) {
    OpenDaily(Daily(7, 3, 0, 1));
    StepSeconds(0.6);
    ASSERT_TRUE(AnswerHeld(kDailyClaim, std::nullopt));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_FALSE(Shown("PopupUI/RecievePopup"));
    EXPECT_EQ(SentCount(kBadges), 1);  // the lobby's own reading only
    StepSeconds(2.0);
    EXPECT_EQ(SentCount(kDailyClaim), 1);
    EXPECT_FALSE(ShownIn(DayCell(3), "Stamp"));
    // A badge reading that fails after a claim shows the reward but refills nothing.
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // Selecting the tab fills the page again and starts a new wait, which sends the second claim.
    H().Tap(*Tab(1));
    StepSeconds(0.6);
    ASSERT_EQ(SentCount(kDailyClaim), 2);
    ASSERT_TRUE(AnswerHeld(kDailyClaim, "1"));
    EXPECT_TRUE(Shown("PopupUI/RecievePopup"));
    // The reward popup is still open here, so the badge readings do not wait for its button. As
    // the page's own reading fails, no new information request follows and the count stays at the
    // one from opening.
    AnswerBadges(std::nullopt);
    H().StepFrames(3);
    EXPECT_EQ(SentCount(kInfo), 1);
}

struct PeriodCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    const char* period;  // nullptr: the text is left as it was
};

TEST_F(EventPagesTest, ThePeriodReadsMonthAndDayOfTheLastRowOfItsEventType) {
    for (const PeriodCase& c : {
             PeriodCase{"within a month",
                        {{"2024-05-01 00:00:00", "2024-05-15 23:59:59"}},
                        "5/1~5/15(UTC +9)"},
             PeriodCase{"across the year end", {{"2024-12-28", "2025-01-03"}}, "12/28~1/3(UTC +9)"},
             PeriodCase{"the last row wins",
                        {{"2024-03-05", "2024-03-12"}, {"2024-04-02", "2024-04-09"}},
                        "4/2~4/9(UTC +9)"},
             PeriodCase{"no row of its type", {}, nullptr},
         }) {
        Restart();
        SetUp();
        // This row comes first in the list. The daily page must ignore it, and on the grow-up page
        // the case's later rows win over it; without such rows it gives 1/1~2/2.
        RunningEvent(2, "2020-01-01", "2020-02-02");  // another event's row
        for (const auto& [start, end] : c.rows) {
            RunningEvent(1, start, end);
            RunningEvent(2, start, end);
        }
        OpenDaily(Daily(7, 2, 1, 1));
        const std::string daily = TextOf(std::string(kDaily) + "Period");
        // Month and day lose their leading zeros, so 2024-05-01 to 2024-05-15 reads 5/1~5/15
        // before it is put into text 25077.
        EXPECT_EQ(daily, c.period ? platform::Format(Str("25077"), c.period) : "") << c.name;
        H().Tap(*Tab(2));
        if (c.rows.empty()) {
            EXPECT_EQ(TextOf("AttendenceUI/Pages/GrowUpEvent/Period"),
                      platform::Format(Str("25077"), "1/1~2/2(UTC +9)"))
                << c.name;
        } else {
            EXPECT_EQ(TextOf("AttendenceUI/Pages/GrowUpEvent/Period"),
                      platform::Format(Str("25077"), c.period))
                << c.name;
        }
    }
}

struct RowCase {
    const char* name;
    std::vector<Reached> reached;
    // on means claimable, with the notice shown and the button interactable; stamped means taken,
    // which also turns the row gray.
    bool on, stamped;
};

// Level 10 is in both lists, so matching on the level alone would mark the hero row for an army
// unit's progress. The case {0, 10, 0} expects the army row to be marked instead.
TEST_F(EventPagesTest, AHeroMilestoneIsMarkedOnlyByTheHerosOwnRow) {
    for (const RowCase& c : {
             RowCase{"reached, not taken", {{1, 10, 0}}, true, false},
             RowCase{"taken", {{1, 10, 1}}, false, true},
             RowCase{"an army unit's row at that level", {{0, 10, 0}}, false, false},
             RowCase{"not reached", {}, false, false},
         }) {
        Restart();
        SetUp();
        OpenGrowUp(GrowUp({{10}, {20}}, {{10}}, c.reached));
        ASSERT_EQ(RowCount(kHeroList), 2u) << c.name;
        engine::GameObject* row = Row(kHeroList, 0);
        EXPECT_EQ(TextIn(row, "Title"), platform::Format(Str("25081"), 10)) << c.name;
        EXPECT_EQ(TextIn(row, "Reward1/Count"), "x1,000") << c.name;
        EXPECT_EQ(TextIn(row, "Reward1/Bubble/Text"), ItemName(kGold)) << c.name;
        EXPECT_FALSE(ShownIn(row, "Reward2")) << c.name;
        EXPECT_EQ(ShownIn(row, "Notice"), c.on) << c.name;
        EXPECT_EQ(RowOn(row), c.on) << c.name;
        EXPECT_EQ(ShownIn(row, "Stamp"), c.stamped) << c.name;
        EXPECT_EQ(RowGray(row), c.stamped) << c.name;
        // The army list pays its own reward.
        EXPECT_EQ(TextIn(Row(kUnitList, 0), "Reward1/Count"), "x20") << c.name;
        EXPECT_EQ(ShownIn(Row(kUnitList, 0), "Notice"),
                  c.reached.size() == 1 && c.reached[0].unitOrHero == 0)
            << c.name;
        TapRowEdge(row);
        EXPECT_EQ(SentTo(kGrowClaim).size(), c.on ? 1u : 0u) << c.name;
        if (c.on) {
            // Both numbers travel as JSON strings, and the level is the row's own char_level.
            EXPECT_EQ(SentTo(kGrowClaim).back(),
                      std::string("PUT ") + kGrowClaim + R"( {"unitOrHero":"1","reqLevel":"10"})")
                << c.name;
        }
    }
}

TEST_F(EventPagesTest, TheGrowUpRowsAreBuiltAnewOnEverySelection) {
    OpenGrowUp(GrowUp({{10}, {20}, {30}}, {{5}}, {{1, 10, 0}, {0, 5, 0}}));
    // A second selection of the open page must replace its rows, giving 3 and not 6. The counts
    // are read before another frame is stepped, so the old rows may not be counted even then.
    H().Tap(*Tab(2));
    EXPECT_EQ(RowCount(kHeroList), 3u);
    EXPECT_EQ(RowCount(kUnitList), 1u);
    H().Tap(*Window()->_28DayTab);
    H().StepFrames(1);
    EXPECT_EQ(RowCount(kHeroList), 0u);
    H().Tap(*Tab(2));
    EXPECT_EQ(RowCount(kHeroList), 3u);
    // Two quick taps on a receivable row send two claims; the server decides the second.
    H().Tap(*Row(kUnitList, 0)->FindChild("Bg"));
    H().Tap(*Row(kUnitList, 0)->FindChild("Bg"));
    // Nothing was answered in between, and sending a claim does not turn the row off by itself.
    EXPECT_EQ(SentTo(kGrowClaim),
              (std::vector<std::string>{
                  std::string("PUT ") + kGrowClaim + R"( {"unitOrHero":"0","reqLevel":"5"})",
                  std::string("PUT ") + kGrowClaim + R"( {"unitOrHero":"0","reqLevel":"5"})"}));
    // A block without its lists shows an empty page.
    Restart();
    SetUp();
    OpenGrowUp(Info({1, 2}));
    EXPECT_EQ(RowCount(kHeroList), 0u);
    EXPECT_EQ(RowCount(kUnitList), 0u);
}

TEST_F(EventPagesTest, AGrowUpClaimShowsItsRewardAndRebuildsThePageFromTheServersState) {
    OpenGrowUp(GrowUp({{10}}, {}, {{1, 10, 0}}));
    H().Tap(*Row(kHeroList, 0)->FindChild("Bg"));
    ASSERT_TRUE(AnswerHeld(kGrowClaim, "1"));
    ASSERT_TRUE(Shown("PopupUI/RecievePopup"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/Title/Text"), Str("25083"));
    EXPECT_EQ(TextOf("PopupUI/RecievePopup/RewardName/Text"), ItemName(kGold));
    TapPath("PopupUI/RecievePopup/ReceiveBtn");
    AnswerBadges(R"({"eventAttendance":0,"eventGrowup":0})");
    // The stamp and the disabled button follow from taken being 1 in this answer. Tab 2 loses its
    // badge because the page's own badge reading gave eventGrowup 0.
    ASSERT_TRUE(AnswerInfo(GrowUp({{10}}, {}, {{1, 10, 1}})));
    ASSERT_EQ(RowCount(kHeroList), 1u);
    EXPECT_TRUE(ShownIn(Row(kHeroList, 0), "Stamp"));
    EXPECT_FALSE(RowOn(Row(kHeroList, 0)));
    EXPECT_FALSE(BadgeOn(Tab(2)));
}

TEST_F(EventPagesTest, AFailedGrowUpClaimShowsTheNoticeAndTheRowStaysReceivable) {
    OpenGrowUp(GrowUp({{10}}, {}, {{1, 10, 0}}));
    H().Tap(*Row(kHeroList, 0)->FindChild("Bg"));
    ASSERT_TRUE(AnswerHeld(kGrowClaim, std::nullopt));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_FALSE(Shown("PopupUI/RecievePopup"));
    EXPECT_TRUE(RowOn(Row(kHeroList, 0)));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    // The row takes another tap once the notice is closed, with no refill needed in between.
    H().Tap(*Row(kHeroList, 0)->FindChild("Bg"));
    EXPECT_EQ(SentTo(kGrowClaim).size(), 2u);
}

}  // namespace
