// The guild raid ranking as a player reaches it from the guild window's rank tab: the pool of
// 100 rows filled from the top, the score and member texts, the own guild's row, the countdown
// that never reads below 0, and a load that fails.

#include <optional>
#include <string>
#include <vector>

#include "guild/GuildFixture.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace {

// Takes the guild window to its rank tab and compares the texts, sprites and visible rows with
// what a scripted ranking reply should give. Each test opens the window as a member, taps the tab,
// answers the membership check and only then answers the ranking request, because the panel
// appears on the first answer and is filled by the second. The JSON helpers build that reply from
// a few guild fields, the season and its end. The countdown depends on the server time held in the
// shared game data, so the tests set the clock before the ranking arrives.
class GuildRankTest : public GuildFixture {
protected:
    // The path ends in 77, the number that also ends the user's currency request, and not in 9,
    // the guild number.
    static constexpr const char* kRanking = "GET rank/list/raid/guild/77";
    // With the default end of 11:30:00 this leaves exactly 90 minutes, so one elapsed frame
    // already turns the reading into 1h 29m.
    static inline const platform::DateTime kNow{2026, 12, 28, 10, 0, 0};

    // The defaults let a test name just the fields it is about. guildNum starts at 1 because an
    // own entry with 0 counts as having no guild at all.
    struct Guild {
        std::string name;
        int score = 500;
        int rank = 0;
        int allRank = 0;
        int guildNum = 1;
    };
    // Names are pasted in unescaped, so a quote or backslash in one would break the JSON. The
    // short name is the name with an S in front, and the members are fixed at 12 of 30.
    static std::string Json(const Guild& g) {
        return R"({"guildNum":)" + std::to_string(g.guildNum) + R"(,"score":)" +
               std::to_string(g.score) + R"(,"name":")" + g.name + R"(","shortName":"S)" + g.name +
               R"(","memberCount":12,"memberMax":30,"rank":)" + std::to_string(g.rank) +
               R"(,"allRank":)" + std::to_string(g.allRank) + "}";
    }
    /// `count` guilds "G1" ..., the own guild (null for none), the season and its end.
    static std::string Reply(int count, const std::string& user = "null", int season = 3,
                             const std::string& endDate = "2026-12-28 11:30:00") {
        // Ranks follow the list order: a count of 3 gives G1, G2 and G3 with ranks 1, 2 and 3, and
        // a count of 0 gives an empty list.
        std::vector<Guild> guilds;
        for (int i = 0; i < count; ++i)
            guilds.push_back({.name = "G" + std::to_string(i + 1), .rank = i + 1});
        return Reply(guilds, user, season, endDate);
    }
    static std::string Reply(const std::vector<Guild>& guilds, const std::string& user = "null",
                             int season = 3, const std::string& endDate = "2026-12-28 11:30:00") {
        // The user text goes in as raw JSON, so the default becomes a real null and the result of
        // Json() a nested object. The comma is put before every entry but the first.
        std::string all;
        for (const Guild& g : guilds)
            all += (all.empty() ? "" : ",") + Json(g);
        return R"({"all":[)" + all + R"(],"user":)" + user + R"(,"season":)" +
               std::to_string(season) + R"(,"endDate":")" + endDate + R"("})";
    }
    /// The guild window of a member on its rank tab; the ranking request waits.
    void OpenRanking() {
        OpenAsMember();
        // The clock is set while the ranking request is still waiting, so the countdown that its
        // answer starts is measured from kNow.
        data_->SetServerTime(kNow);
        ShowRankTab();
    }
    void ShowRankTab() {
        // The tap by itself only sends the membership check; the panel switches on the answer "1".
        // A failed assertion here leaves this helper, not the calling test.
        GTap("GuildRankTab");
        Answer(kIsMember, "1");
        ASSERT_TRUE(GShown("GuildRankUI"));
    }
    static std::string Row(int i, const std::string& part = "") {
        // The index counts from 0, so row 0 is first place. An empty part names the row object
        // itself.
        return "GuildRankUI/GuildRankScroll/Viewport/Content/RankItem (" + std::to_string(i) + ")" +
               (part.empty() ? "" : "/" + part);
    }
    /// The names of the list rows shown, in list order, and how many rows the pool has.
    std::vector<std::string> ShownRows(int* pool = nullptr) {
        std::vector<std::string> names;
        engine::GameObject* content = G("GuildRankUI/GuildRankScroll/Viewport/Content");
        // Hidden rows are children too, so this is the full size of the pool, while the names
        // below come from active rows only.
        if (pool)
            *pool = content->ChildCount();
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            if (row->ActiveSelf())
                names.push_back(
                    row->FindChild("RankOn/NameText")->GetComponent<engine::Text>()->text);
        }
        return names;
    }
    std::string Time() { return GText("GuildRankUI/TimeLabel/Text"); }
    // Sixty frames make a second, and the added half rounds to the nearest frame: 5.1 seconds
    // become 306 frames.
    void Wait(double seconds) { H().StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(GuildRankTest, ThePoolOfAHundredRowsShowsTheFirstGuildsAndHidesTheRest) {
    struct Case {
        int guilds;
        int shown;
    };
    // The cases cover a part of the pool, more guilds than rows (150 are cut to 100), an empty
    // ranking and an exact fit.
    for (const Case c : {Case{7, 7}, Case{150, 100}, Case{0, 0}, Case{100, 100}}) {
        // GoogleTest runs SetUp once per test, so each further case has to restart the game and
        // call it by hand; otherwise rows of the previous case could pass for new ones.
        Restart();
        SetUp();
        OpenRanking();
        Answer(kRanking, Reply(c.guilds));
        int pool = 0;
        const auto rows = ShownRows(&pool);
        EXPECT_EQ(pool, 100) << c.guilds;
        ASSERT_EQ(static_cast<int>(rows.size()), c.shown) << c.guilds;
        for (int i = 0; i < c.shown; ++i)
            EXPECT_EQ(rows[i], "G" + std::to_string(i + 1)) << c.guilds;
        // The wait object stands in for the list just when the ranking is empty.
        EXPECT_EQ(GShown("GuildRankUI/RankWait"), c.guilds == 0) << c.guilds;
    }
    // Places 1 to 3 show medals; the place is the list position.
    Restart();
    SetUp();
    OpenRanking();
    Answer(kRanking, Reply(7));
    struct Place {
        int row;
        const char* medal;  // nullptr: the number
    };
    // Medal and number exclude each other. Row 3 is the first without a medal and reads "4", its
    // index plus one.
    for (const Place p : {Place{0, "Ranking_FirstIcon"}, Place{1, "Ranking_SecondIcon"},
                          Place{2, "Ranking_ThirdIcon"}, Place{3, nullptr}, Place{6, nullptr}}) {
        EXPECT_EQ(GShown(Row(p.row, "RankOn/RankIcon")), p.medal != nullptr) << p.row;
        EXPECT_EQ(GShown(Row(p.row, "RankOn/RankText")), p.medal == nullptr) << p.row;
        if (p.medal)
            EXPECT_EQ(SpriteOf(Row(p.row, "RankOn/RankIcon")),
                      std::string("Sprites/Lobby/") + p.medal)
                << p.row;
        else
            EXPECT_EQ(GText(Row(p.row, "RankOn/RankText")), std::to_string(p.row + 1)) << p.row;
    }
    // Leaving the tab hides the rows; they stay hidden until the next ranking arrives.
    GTap("GuildMainTab");
    // The main tab has a membership check of its own, and the rank panel is not left until it is
    // answered.
    Answer(kIsMember, "1");
    ShowRankTab();
    EXPECT_TRUE(ShownRows().empty());
    // Two guilds after seven show that rows 3 to 7 of the earlier ranking do not come back with
    // the new one.
    Answer(kRanking, Reply(2));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"G1", "G2"}));
}

TEST_F(GuildRankTest, ScoresReadInThousandsAndMillionsAndNamesAsWritten) {
    OpenRanking();
    Answer(kRanking, Reply({{.name = "<b>Bold</b>", .score = 1000},
                            {.name = "B", .score = 1001},
                            {.name = "C", .score = 1000000},
                            {.name = "D", .score = 2345678},
                            {.name = "E", .score = 1000001},
                            {.name = "F", .score = 0}}));
    // A unit starts only above its limit: 1000 stays as it is and 1001 becomes "1K", 1000000 is
    // still "1000K" and 1000001 becomes "1.0M". Thousands have no decimals, millions have one, so
    // 2345678 reads "2.3M".
    const std::vector<std::string> scores = {"1000", "1K", "1000K", "2.3M", "1.0M", "0"};
    for (int i = 0; i < static_cast<int>(scores.size()); ++i)
        EXPECT_EQ(GText(Row(i, "RankOn/ScoreBox/ScoreText")), scores[i]) << i;
    EXPECT_EQ(GText(Row(0, "RankOn/NameText")), "<b>Bold</b>");
    // With rich text off the tags are drawn as typed characters, so a guild cannot style its own
    // name.
    EXPECT_FALSE(G(Row(0, "RankOn/NameText"))->GetComponent<engine::Text>()->supportRichText);
    EXPECT_EQ(GText(Row(0, "RankOn/ShortNameText")), "S<b>Bold</b>");
    EXPECT_FALSE(G(Row(0, "RankOn/ShortNameText"))->GetComponent<engine::Text>()->supportRichText);
    EXPECT_EQ(GText(Row(0, "RankOn/MemberBox/ScoreText")), "12/30");
}

TEST_F(GuildRankTest, TheOwnGuildsRowShowsItsPlaceItsShareOrNothing) {
    struct Case {
        const char* name;
        std::string user;
        bool ranked;
        const char* text;   // the rank text, when shown
        const char* medal;  // the medal shown instead, if any
    };
    // Ranks up to 100 show as a medal or a number. Beyond that the row shows the share of all
    // ranked guilds: 101 of 1000 is 10.1 and reads "10%". Rank 0 reads "-". An entry with guild
    // number 0 is treated like a missing one, even though it carries rank 4.
    const std::vector<Case> cases = {
        {"place 100", Json({.name = "Mine", .rank = 100, .allRank = 1000}), true, "100", nullptr},
        {"place 101 of 1000", Json({.name = "Mine", .rank = 101, .allRank = 1000}), true, "10%",
         nullptr},
        {"place 2", Json({.name = "Mine", .rank = 2, .allRank = 1000}), true, nullptr,
         "Ranking_SecondIcon"},
        {"no rank", Json({.name = "Mine", .rank = 0, .allRank = 1000}), true, "-", nullptr},
        {"no guild number", Json({.name = "Mine", .rank = 4, .guildNum = 0}), false, nullptr,
         nullptr},
        {"no own entry", "null", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        OpenRanking();
        Answer(kRanking, Reply(3, c.user));
        EXPECT_EQ(GShown("GuildRankUI/MyRankItem/RankOn"), c.ranked) << c.name;
        EXPECT_EQ(GShown("GuildRankUI/MyRankItem/RankOff"), !c.ranked) << c.name;
        if (!c.ranked)
            continue;
        EXPECT_EQ(GText("GuildRankUI/MyRankItem/RankOn/NameText"), "Mine") << c.name;
        EXPECT_EQ(GShown("GuildRankUI/MyRankItem/RankOn/RankIcon"), c.medal != nullptr) << c.name;
        // The two branches must stay apart: a medal case has a null text, which cannot be compared
        // with a string.
        if (c.medal)
            EXPECT_EQ(SpriteOf("GuildRankUI/MyRankItem/RankOn/RankIcon"),
                      std::string("Sprites/Lobby/") + c.medal)
                << c.name;
        else
            EXPECT_EQ(GText("GuildRankUI/MyRankItem/RankOn/RankText"), c.text) << c.name;
    }
}

TEST_F(GuildRankTest, TheCountdownNeverReadsBelowZero) {
    OpenRanking();
    // 90 minutes and a few seconds before the end.
    data_->SetServerTime(kNow);
    // The end is 1 h 30 min 10 s away and seconds are dropped. The ten spare seconds keep the
    // first reading at 30 minutes although some frames have passed, and a minute later 1 h 29 min
    // is left.
    Answer(kRanking, Reply(3, "null", 3, "2026-12-28 11:30:10"));
    EXPECT_EQ(Time(), "0d 1h 30m");
    Wait(60.0);
    EXPECT_EQ(Time(), "0d 1h 29m");
    // Past the end every part reads 0.
    data_->SetServerTime({2026, 12, 28, 13, 15, 0});
    // The label is not expected to follow the clock jump at once; the wait gives the countdown
    // time to refresh.
    Wait(5.1);
    EXPECT_EQ(Time(), "0d 0h 0m");

    // No running season: 0 parts and nothing counting.
    GTap("GuildMainTab");
    Answer(kIsMember, "1");
    // Back at 10:00 the end lies in the future again, so the zeros below come from season 0 and
    // not from a season that has run out.
    data_->SetServerTime(kNow);
    ShowRankTab();
    Answer(kRanking, Reply(3, "null", 0, "2026-12-28 11:30:00"));
    EXPECT_EQ(Time(), "0d 0h 0m");
    Wait(10.0);
    EXPECT_EQ(Time(), "0d 0h 0m");
}

TEST_F(GuildRankTest, TwoLoadsForOneShowingLeaveOneCountdown) {
    OpenRanking();
    // The tab is left and shown again before the first ranking arrived: both arrive while the
    // panel is shown, a few frames apart.
    GTap("GuildMainTab");
    Answer(kIsMember, "1");
    ShowRankTab();
    // Both replies match the same address and differ in end and delay. The first would read about
    // 2 hours, the second about 5, so the label tells which one is being counted.
    transport_->Script({.urlContains = "rank/list/raid/guild/77",
                        .body = Reply(3, "null", 3, "2026-12-28 12:00:00"),
                        .afterPolls = 1});
    transport_->Script({.urlContains = "rank/list/raid/guild/77",
                        .body = Reply(3, "null", 3, "2026-12-28 15:00:00"),
                        .afterPolls = 30});
    H().StepFrames(40);
    // Some frames have passed since 10:00, so slightly less than five hours remain until 15:00.
    ASSERT_EQ(Time(), "0d 4h 59m");
    // Frame by frame over two rounds of the countdown, only the latest end is counted.
    for (int frame = 0; frame < 700; ++frame) {
        H().StepFrames(1);
        // A countdown left over from the first reply would put "0d 1h" on the label for a moment,
        // which stepping many frames at once could miss. Only days and hours are compared, so the
        // minutes may move.
        ASSERT_EQ(Time().substr(0, 5), "0d 4h") << "frame " << frame << ": " << Time();
    }
}

TEST_F(GuildRankTest, AFailedLoadKeepsWhatWasShownAndRestartsTheCountdown) {
    // The first failure is no reply at all, the second a reply whose body is not JSON.
    for (const std::optional<std::string>& failure :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"}}) {
        const std::string at = failure.value_or("no reply");
        Restart();
        SetUp();
        OpenRanking();
        // An empty list with an own rank of 7 gives the later failure something visible to keep:
        // the wait object and the own row.
        Answer(kRanking, Reply(0, Json({.name = "Mine", .rank = 7})));
        ASSERT_TRUE(GShown("GuildRankUI/RankWait")) << at;
        GTap("GuildMainTab");
        Answer(kIsMember, "1");
        ShowRankTab();
        // The loading screen is switched on by hand, so its absence below proves that a failed
        // load takes it down too.
        Hub()->SetLoadingScreen(true);
        Answer(kRanking, failure);
        EXPECT_TRUE(ShownRows().empty()) << at;
        EXPECT_TRUE(GShown("GuildRankUI/RankWait")) << at;
        EXPECT_EQ(GText("GuildRankUI/MyRankItem/RankOn/RankText"), "7") << at;
        EXPECT_FALSE(Shown("LoadingFullScreen")) << at;
        // The failed reply brings no end, so the countdown runs on the 11:30 of the ranking loaded
        // before.
        EXPECT_EQ(Time(), "0d 1h 29m") << at;
        EXPECT_EQ(Notice(), "") << at;
    }
}

}  // namespace
