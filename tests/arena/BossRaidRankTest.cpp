// The boss-raid ranking panel as a player opens it from the boss raid screen: the damage texts,
// the list ten rows at a time, the own row, the previous season's first three, the countdown,
// the guild tab and back, a failed list, and the boss model it freezes.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "arena/BossRaidRankUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "events/AdventureFixture.h"
#include "events/BossRaidUI.h"
#include "platform/Format.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

// Drives the ranking panel through taps and drags, feeds it hand-built JSON replies and reads the
// result back from the live objects. OpenPanel leaves the list request waiting, so a test can set
// the clock or switch tabs before AnswerHeld supplies the list. The static helpers build replies
// from entries, while Rows, Names and TextIn read what the panel made of them. Tests that loop
// over cases call Restart and SetUp themselves, because the framework prepares the fixture once
// per test and not once per case.
class BossRaidRankTest : public AdventureFixture {
protected:
    static constexpr const char* kList = "rank/list/raid/77";
    static constexpr const char* kPanel = "BossRaidUI/BossRaidRankUI";
    static constexpr int kBoss = 101601;

    // The defaults let a test write just the fields it is about. Designated initializers must
    // follow the declaration order, so moving a field here breaks the calls that name it out of
    // turn.
    struct Entry {
        int usn;
        std::string nick;
        long long score = 500;
        int rank = 0;
        int allRank = 0;
        int icon = 1002;
        int frame = 2003;
        int mark = 0;
    };
    // The doubled braces in the format come out as single JSON braces. The nickname goes in
    // unescaped, so a quote or backslash in it would make the reply invalid JSON. The frame
    // travels under the key "borderline".
    static std::string Json(const Entry& e) {
        return platform::Format(
            R"({{"usn":{0},"nickname":"{1}","score":{2},"rank":{3},"allRank":{4},"icon":{5},"borderline":{6},"mark":{7}}})",
            e.usn, e.nick, e.score, e.rank, e.allRank, e.icon, e.frame, e.mark);
    }
    // user and top3 are raw JSON pasted in as they are, so "null" means no own entry and "[]" no
    // previous winners, while endDate gets its quotes here. The countdown tests rely on the
    // default end date.
    static std::string List(const std::vector<Entry>& all, const std::string& user = "null",
                            const std::string& top3 = "[]",
                            const std::string& endDate = "2026-12-30 15:30:10") {
        std::string list;
        for (const Entry& e : all)
            list += (list.empty() ? "" : ",") + Json(e);
        return R"({"all":[)" + list + R"(],"user":)" + user + R"(,"raidPrevTop3":)" + top3 +
               R"(,"endDate":")" + endDate + R"("})";
    }
    /// `n` players "P1" ... (user numbers 7001 ...), with ranks that differ from their places.
    static std::vector<Entry> PlayerList(int n) {
        // Ranks start at 50 on purpose: P1 stands in the first row with rank 50, so a row that
        // printed the record's rank instead of its place would show.
        std::vector<Entry> all;
        for (int i = 0; i < n; ++i)
            all.push_back({.usn = 7001 + i, .nick = "P" + std::to_string(i + 1), .rank = 50 + i});
        return all;
    }
    static std::string Players(int n, const std::string& user = "null") {
        return List(PlayerList(n), user);
    }
    /// Opens the raid screen and its ranking panel; the list request waits.
    void OpenPanel() {
        // The ASSERT lines below return from this helper alone; after a failure here the calling
        // test still runs on.
        Enter();
        OpenHub();
        // The end date here lies 13 days after kNow, unlike the list's default of a little over 2
        // days, so a countdown taken from this reply would be noticed.
        Reply(
            "raid/ready/77",
            platform::Format(
                R"({{"damage":0,"rank":0,"bossCount":{0},"bossLevel":3,"endDate":"2027-01-10 10:00:00"}})",
                kBoss));
        TapPath("AdventureUI/Buttons/BossFight/BossBtn");
        H().StepFrames(2);
        ASSERT_TRUE(Shown("BossRaidUI"));
        TapPath("BossRaidUI/RankBtn");
        ASSERT_TRUE(Shown(kPanel));
    }
    static std::string P(const std::string& path) { return std::string(kPanel) + "/" + path; }
    std::string Content() { return P("PersonalRank/Scroll View/Viewport/Content"); }
    /// The live rows of the list, top to bottom.
    std::vector<engine::GameObject*> Rows() {
        // A missing content object gives an empty list instead of a crash. Children that are dead
        // or switched off are skipped, and the alive check stands first so that ActiveSelf is
        // asked of live rows alone.
        std::vector<engine::GameObject*> rows;
        engine::GameObject* content = Obj(Content());
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            if (engine::IsAlive(row) && row->ActiveSelf())
                rows.push_back(row);
        }
        return rows;
    }
    // A wrong path, a missing component and an empty text all read as "", so an expectation of ""
    // would not tell them apart.
    static std::string TextIn(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row->FindChild(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (engine::GameObject* row : Rows())
            names.push_back(TextIn(row, "RankOn/NameText"));
        return names;
    }
    // Both ends are included: Expected(1, 3) gives P1, P2, P3, and a range with from above to is
    // empty.
    static std::vector<std::string> Expected(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back("P" + std::to_string(i));
        return names;
    }
    // Moves the pointer 1000 units along y through the middle of the list, then runs 40 frames
    // before the caller reads any rows.
    void Pull() {
        const glm::vec2 centre = H().ScreenPointOf(*Obj(P("PersonalRank/Scroll View")));
        H().Drag(centre + glm::vec2(0.0f, -400.0f), centre + glm::vec2(0.0f, 600.0f), 5);
        H().StepFrames(40);
    }
    std::string Own(const std::string& path) { return P("PersonalRank/MyRank/" + path); }
};

TEST_F(BossRaidRankTest, DamageReadsInThousandsMillionsAndBillions) {
    struct Case {
        long long score;
        const char* text;
    };
    // The unit changes at fixed limits and the rest is cut off, not rounded: 1,000 is still
    // written out, 1,001 becomes 1K, and 99,999,999 divided by 1,000 is 99,999.999 and reads
    // 99,999K. One more and it is 100M. There are nine cases because a page holds ten rows; from
    // an eleventh on, a case would need a pull before it had a row.
    const std::vector<Case> cases = {
        {0, "0"},
        {1000, "1,000"},
        {1001, "1K"},
        {1999, "1K"},
        {99'999'999, "99,999K"},
        {100'000'000, "100M"},
        {99'999'999'999, "99,999M"},
        {100'000'000'000, "100B"},
        {-5, "-5"},
    };
    std::vector<Entry> all;
    for (std::size_t i = 0; i < cases.size(); ++i)
        all.push_back(
            {.usn = 100 + static_cast<int>(i), .nick = "<b>N</b>", .score = cases[i].score});
    OpenPanel();
    AnswerHeld(kList, List(all));
    const auto rows = Rows();
    // Rows are matched to cases by index, so the sizes must agree before the loop reads rows[i].
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(TextIn(rows[i], "RankOn/ScoreBox/ScoreText"), cases[i].text) << cases[i].score;
    // Another player's name as written.
    EXPECT_EQ(TextIn(rows[0], "RankOn/NameText"), "<b>N</b>");
    // With rich text on, the tags in the name would style the label instead of being displayed.
    EXPECT_FALSE(
        rows[0]->FindChild("RankOn/NameText")->GetComponent<engine::Text>()->supportRichText);
}

TEST_F(BossRaidRankTest, TenRowsAPageAndEachPullPastTheEndAddsTheNextTen) {
    struct Case {
        int n;
        // The index is the number of pulls made so far. For 25 players the rows go 10, 20, 25, and
        // the repeated 25 shows that a pull with nothing left adds no row.
        std::vector<int> shownAfterPulls;  // rows after 0, 1, 2 and 3 pulls
    };
    for (const Case& c : {Case{7, {7, 7}}, Case{10, {10, 10}}, Case{11, {10, 11, 11}},
                          Case{25, {10, 20, 25, 25}}}) {
        // A fresh start for each list length keeps the rows and scroll position of the previous
        // case out of this one.
        Restart();
        SetUp();
        OpenPanel();
        AnswerHeld(kList, Players(c.n));
        for (std::size_t pulls = 0; pulls < c.shownAfterPulls.size(); ++pulls) {
            if (pulls > 0)
                Pull();
            // Comparing the names, not just their number, also catches a page that is repeated,
            // skipped or added in the wrong order.
            EXPECT_EQ(Names(), Expected(1, c.shownAfterPulls[pulls]))
                << c.n << " after " << pulls << " pulls";
        }
    }
}

TEST_F(BossRaidRankTest, ListRowsTakeTheirPlaceFromTheListAndTheOwnRowFromItsRank) {
    OpenPanel();
    // The records' ranks contradict their order: A is first in the list with rank 9. The last
    // argument holds user numbers, gold first, so "[4,2,3]" gives D gold, B silver and C bronze,
    // although D is fourth now.
    AnswerHeld(kList, List({{.usn = 1, .nick = "A", .rank = 9},
                            {.usn = 2, .nick = "B", .rank = 1},
                            {.usn = 3, .nick = "C", .rank = 2},
                            {.usn = 4, .nick = "D", .rank = 3, .icon = 0},
                            {.usn = 5, .nick = "E", .rank = 4, .mark = 3002}},
                           Json({.usn = 77, .nick = "Me", .rank = 3}), "[4,2,3]"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    const char* medals[] = {"Ranking_FirstIcon", "Ranking_SecondIcon", "Ranking_ThirdIcon"};
    // The first three places swap the number for a medal, so the icon must be on and the text off
    // together.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows[i]->FindChild("RankOn/RankIcon")->ActiveSelf()) << i;
        EXPECT_FALSE(rows[i]->FindChild("RankOn/RankText")->ActiveSelf()) << i;
        EXPECT_EQ(
            rows[i]->FindChild("RankOn/RankIcon")->GetComponent<engine::Image>()->sprite->Path(),
            std::string("Sprites/Lobby/") + medals[i]);
    }
    // D's record says rank 3 and its row reads 4, since the place comes from the position in the
    // list.
    EXPECT_EQ(TextIn(rows[3], "RankOn/RankText"), "4");
    EXPECT_EQ(TextIn(rows[4], "RankOn/RankText"), "5");
    // The previous season's first three, wherever they stand now: gold, silver and bronze.
    auto bg = [&](int i) {
        auto* image = rows[i]->FindChild("Bg")->GetComponent<engine::Image>();
        return image->sprite ? image->sprite->Path() : std::string();
    };
    EXPECT_EQ(bg(3), "Sprites/Lobby/Ranking_GoldBackground");
    EXPECT_EQ(bg(1), "Sprites/Lobby/Ranking_SilverBackground");
    EXPECT_EQ(bg(2), "Sprites/Lobby/Ranking_BronzeBackground");
    // A is not among the previous three, so its background must not be one of the Ranking_
    // pictures. A background without a sprite reads as "" here and passes too.
    EXPECT_EQ(bg(0).find("Ranking_"), std::string::npos);
    // Pictures from the record; without an icon the template's portrait; a mark the profile
    // table holds as acquirable.
    auto image = [&](int i, const char* path) {
        // Yields "" for a missing object, component or sprite, so a lost picture fails the
        // comparison instead of crashing the test.
        auto* o = rows[i]->FindChild(path);
        auto* im = o ? o->GetComponent<engine::Image>() : nullptr;
        return im && im->sprite ? im->sprite->Path() : std::string();
    };
    // The default icon 1002 gives this portrait, while D's icon 0 falls back to Icon_Basic below.
    EXPECT_EQ(image(0, "RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    EXPECT_EQ(image(3, "RankOn/Image"), "Sprites/PlayerInfo/Profile/Icon_Basic");
    EXPECT_EQ(image(0, "RankOn/Frame"), "Sprites/PlayerInfo/Profile/Frame_Gold");
    EXPECT_FALSE(rows[0]->FindChild("RankOn/Mark")->ActiveSelf());
    EXPECT_TRUE(rows[4]->FindChild("RankOn/Mark")->ActiveSelf());
    // The own row: its rank, and the player's own pictures.
    EXPECT_TRUE(Shown(Own("RankOn/RankIcon")));
    // The own row uses the rank 3 from its record, in contrast to the list rows, and gets the same
    // medal as third place.
    EXPECT_EQ(SpriteOf(Own("RankOn/RankIcon")), "Sprites/Lobby/Ranking_ThirdIcon");
    EXPECT_EQ(TextOf(Own("RankOn/NameText")), "Me");
}

TEST_F(BossRaidRankTest, TheOwnRowShowsItsPlaceItsShareOrItsUnrankedLook) {
    // text is null for the unranked cases and must not be compared there; the loop leaves before
    // that check when ranked is false.
    struct Case {
        const char* name;
        std::string all;
        std::string user;
        bool ranked;
        const char* text;
    };
    const std::string one = Json({.usn = 1, .nick = "A"});
    // Up to rank 100 the number itself is shown. From 101 it is the share of allRank with the
    // fraction dropped: 101 of 1000 is 10.1 percent and reads 10%. An empty list makes the own row
    // unranked even when the own entry carries rank 5.
    const std::vector<Case> cases = {
        {"place 100", one, Json({.usn = 77, .nick = "Me", .rank = 100, .allRank = 1000}), true,
         "100"},
        {"place 101 of 1000", one, Json({.usn = 77, .nick = "Me", .rank = 101, .allRank = 1000}),
         true, "10%"},
        {"no rank", one, Json({.usn = 77, .nick = "Me", .rank = 0}), false, nullptr},
        {"no own entry", one, "null", false, nullptr},
        {"an empty list", "", Json({.usn = 77, .nick = "Me", .rank = 5}), false, nullptr},
    };
    for (const Case& c : cases) {
        Restart();
        SetUp();
        // The own record carries the default icon 1002, so the portrait expected below can come
        // from the player's own data alone and not from the reply.
        data_->SetProfileIcon(1004);
        OpenPanel();
        AnswerHeld(kList, R"({"all":[)" + c.all + R"(],"user":)" + c.user +
                              R"(,"raidPrevTop3":[],"endDate":""})");
        EXPECT_EQ(Shown(Own("RankOn")), c.ranked) << c.name;
        EXPECT_EQ(Shown(Own("RankOff")), !c.ranked) << c.name;
        // The waiting marker and the scroll view are opposites, and which one shows depends on the
        // list, not on whether the player has a rank.
        EXPECT_EQ(Shown(P("PersonalRank/RankWait")), c.all.empty()) << c.name;
        EXPECT_EQ(Shown(P("PersonalRank/Scroll View")), !c.all.empty()) << c.name;
        if (!c.ranked)
            continue;
        EXPECT_EQ(TextOf(Own("RankOn/RankText")), c.text) << c.name;
        EXPECT_EQ(SpriteOf(Own("RankOn/Image")), "Sprites/PlayerInfo/Profile/Icon_TidecallerMax")
            << c.name;
    }
}

TEST_F(BossRaidRankTest, TheCountdownRunsFromTheEndDateAndPassesZero) {
    OpenPanel();
    // The clock reads 2026-12-28 10:00:00; the end is 2 days, 5 hours, 30 minutes and 10
    // seconds later.
    data_->SetServerTime(kNow);
    // The clock is set before the list is answered, because the first text is already checked
    // against it, without any waiting.
    AnswerHeld(kList, Players(3));
    EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "2d 5h 30m");
    // Of the 30 minutes and 10 seconds, 15 seconds pass, which leaves 29 minutes and 55 seconds.
    // Seconds are dropped, so the text goes to 29m.
    Wait(15.0);
    EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "2d 5h 29m");
    // Past the end the parts go negative.
    data_->SetServerTime({2026, 12, 30, 17, 45, 30});
    Wait(5.0);
    EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "0d -2h -15m");

    // No end date: no season, nothing counts.
    data_->SetServerTime(kNow);
    // Closing and opening the panel sends a new list request, which the reply without an end date
    // then answers.
    TapPath(P("ExitBtn"));
    TapPath("BossRaidUI/RankBtn");
    AnswerHeld(kList, R"({"all":[],"user":null,"raidPrevTop3":[],"endDate":""})");
    EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "0d 0h 0m");
    Wait(10.0);
    EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "0d 0h 0m");
}

TEST_F(BossRaidRankTest, TheGuildTabAndBackReloadsTheListFromTheTop) {
    OpenPanel();
    AnswerHeld(kList, Players(25));
    // The pull leaves 20 rows and a moved scroll position, so the later checks for ten rows and y
    // = 0 prove that both were reset.
    Pull();
    ASSERT_EQ(Names().size(), 20u);
    TapPath(P("GuildTab"));
    EXPECT_TRUE(Shown(P("GuildRankUI")));
    EXPECT_FALSE(Shown(P("PersonalRank")));
    EXPECT_EQ(SentCount("rank/list/raid/guild/77"), 1);
    // The personal rows must be gone while the guild tab shows, or the reload would put new rows
    // beside old ones.
    EXPECT_TRUE(Rows().empty());
    TapPath(P("PersonalTab"));
    EXPECT_FALSE(Shown(P("GuildRankUI")));
    EXPECT_EQ(SentCount(kList), 2);
    AnswerHeld(kList, Players(25));
    EXPECT_EQ(Names(), Expected(1, 10));
    EXPECT_EQ(Obj(Content())->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0.0f);
    // The tab already shown sends nothing.
    TapPath(P("PersonalTab"));
    EXPECT_EQ(SentCount(kList), 2);
}

TEST_F(BossRaidRankTest, TwoListsForOneShowingLeaveOneListAndOneCountdown) {
    OpenPanel();
    data_->SetServerTime(kNow);
    // Personal, guild and personal again before the first list came: both arrive while the
    // personal tab is shown, some frames apart.
    TapPath(P("GuildTab"));
    TapPath(P("PersonalTab"));
    ASSERT_EQ(SentCount(kList), 2);
    // The first reply ends 2 hours after kNow and comes after one poll; the second ends 5 hours
    // after and comes after 30. The 40 frames below cover both, so the second list has to replace
    // the first.
    transport_->Script(
        {.urlContains = kList,
         .body = List({{.usn = 1, .nick = "Old"}}, "null", "[]", "2026-12-28 12:00:10"),
         .afterPolls = 1});
    transport_->Script({.urlContains = kList,
                        .body = List(PlayerList(3), "null", "[]", "2026-12-28 15:00:40"),
                        .afterPolls = 30});
    H().StepFrames(40);
    EXPECT_EQ(Names(), Expected(1, 3));
    ASSERT_EQ(TextOf(P("PersonalRank/Time/Text")), "0d 5h 0m");
    // A countdown left over from the first list would write "0d 2h" over the newer text at some
    // frame, hence the check after each single step. The second end date leaves 40 seconds above
    // the full 5 hours, so these frames must cover less game time than that.
    for (int frame = 0; frame < 700; ++frame) {
        H().StepFrames(1);
        ASSERT_EQ(TextOf(P("PersonalRank/Time/Text")).substr(0, 5), "0d 5h")
            << "frame " << frame << ": " << TextOf(P("PersonalRank/Time/Text"));
    }
}

TEST_F(BossRaidRankTest, AFailedListShowsTheEmptyMarkerAndKeepsTheLastCountdown) {
    // An empty optional stands for a request that gets no reply, the other value for a reply that
    // is not JSON. Both must end in the same state.
    for (const std::optional<std::string>& failure :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"}}) {
        const std::string at = failure.value_or("no reply");
        Restart();
        SetUp();
        OpenPanel();
        // Read before the failure arrives, so the check below does not depend on what text the
        // panel starts with.
        const std::string before = TextOf(P("PersonalRank/Time/Text"));
        // Nothing arrived before: the countdown text stays as it was.
        AnswerHeld(kList, failure);
        EXPECT_TRUE(Shown(P("PersonalRank/RankWait"))) << at;
        EXPECT_FALSE(Shown(P("PersonalRank/Scroll View"))) << at;
        EXPECT_TRUE(Shown(Own("RankOff"))) << at;
        EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), before) << at;
        EXPECT_EQ(Notice(), "") << at;
        // After a list, a failure counts from that list's end.
        TapPath(P("GuildTab"));
        TapPath(P("PersonalTab"));
        data_->SetServerTime(kNow);
        // This list gives the own row a rank, so the failure that follows has to switch it back to
        // the unranked look.
        AnswerHeld(kList, Players(3, Json({.usn = 77, .nick = "Me", .rank = 4})));
        TapPath(P("GuildTab"));
        TapPath(P("PersonalTab"));
        AnswerHeld(kList, failure);
        EXPECT_TRUE(Shown(Own("RankOff"))) << at;
        // The failed reply carries no date, so the text still counts to the end of the list before
        // it. Ten spare seconds keep the minutes at 30.
        EXPECT_EQ(TextOf(P("PersonalRank/Time/Text")), "2d 5h 30m") << at;
    }
}

TEST_F(BossRaidRankTest, ARowOpensThePlayersProfile) {
    OpenPanel();
    AnswerHeld(kList, Players(3));
    // Row 1 is P2, whose user number is 7001 + 1, which is why the profile request below ends in
    // 7002.
    H().Tap(*Rows()[1]->FindChild("Bg"));
    EXPECT_EQ(SentCount("users/profile/7002"), 1);
    AnswerHeld("users/profile/7002", R"({"usn":7002,"nickname":"P2","level":3})");
    EXPECT_TRUE(Shown("AnotherPlayerInfoUI"));
    EXPECT_TRUE(Shown(kPanel));
}

TEST_F(BossRaidRankTest, APanelOverABossWithoutAModelChangesNothingOnTheScreen) {
    // The boss of this raid names no model: the screen hands over no animator and no effects.
    auto table = std::make_shared<CharacterDatas>();
    // The rows are copied and the model name cleared in the copy, then the whole table is swapped
    // in before the screen opens. Editing the current table in place would change it for whoever
    // else holds it.
    table->characters = GameBalance::characterData->characters;
    for (CharacterData& row : table->characters) {
        if (row.characterIndex == kBoss)
            row.model.clear();
    }
    GameBalance::characterData = table;
    OpenPanel();
    BossRaidUI* raid = Obj("BossRaidUI")->GetComponent<BossRaidUI>();
    // Confirms the setup: without this null animator the taps below would not exercise the case at
    // all.
    EXPECT_FALSE(raid->_modelAnim);
    AnswerHeld(kList, Players(2));
    // Closing and opening again runs both directions, leaving the panel and entering it, with no
    // animator to act on.
    TapPath(P("ExitBtn"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("BossRaidUI"));
    TapPath("BossRaidUI/RankBtn");
    EXPECT_TRUE(Shown(kPanel));
}

}  // namespace
