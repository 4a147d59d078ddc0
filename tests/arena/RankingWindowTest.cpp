// The lobby's ranking window as a player opens it from the home screen's rank button: the three
// list tabs ten rows a page, their own rows and countdowns, the guild tab, the tab remembered
// between openings, and lists that fail or arrive twice.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "arena/ArenaFixture.h"
#include "engine/core/Object.h"

namespace {

class RankingWindowTest : public ArenaFixture {
protected:
    /// One list tab as the tests reach it.
    struct Tab {
        const char* name;
        const char* button;
        const char* panel;    ///< the tab's panel under the window
        const char* list;     ///< the list object, under the panel
        const char* ownRow;   ///< under the panel
        const char* request;  ///< the list request
        bool raid;
    };
    static inline const Tab kArenaTab{"arena",    "ArenaRankTab",  "PvpRankScroll",
                                      "Viewport", "MyPvpRankItem", "rank/list/pvp/77",
                                      false};
    static inline const Tab kHeroTab{"hero arena", "HeroArenaRankTab", "HeroPvpRankScroll",
                                     "Viewport",   "MyPvpRankItem",    "rank/list/pvpHero/77",
                                     false};
    static inline const Tab kRaidTab{"boss raid",   "RaidRankTab", "PersonalRank",
                                     "Scroll View", "MyRank",      "rank/list/raid/77",
                                     true};
    static constexpr const char* kGuild = "rank/list/raid/guild/77";

    static std::string W(const std::string& path) { return "RankingUI/" + path; }
    static std::string In(const Tab& tab, const std::string& path) {
        return W(std::string(tab.panel) + "/" + path);
    }
    /// A list reply of `count` players "P1" ... for the tab, with the own entry and the end.
    static std::string Reply(const Tab& tab, int count, const std::string& user = "null",
                             const std::string& endDate = "2026-12-30 15:30:10") {
        if (!tab.raid)
            return RankReply(count, user, 2, "[]", endDate);
        std::string all;
        for (int i = 0; i < count; ++i)
            all += std::string(i ? "," : "") + R"({"usn":)" + std::to_string(1001 + i) +
                   R"(,"nickname":"P)" + std::to_string(i + 1) + R"(","score":)" +
                   std::to_string(90000 - i) + R"(,"rank":)" + std::to_string(i + 1) + "}";
        return R"({"all":[)" + all + R"(],"user":)" + user + R"(,"raidPrevTop3":[],"endDate":")" +
               endDate + R"("})";
    }
    static std::string Own(int rank, int score = 1500) {
        return RankEntry(77, "Me", score, rank, ",\"allRank\":1000");
    }
    /// Enters the lobby with the clock at kNow and taps the rank button.
    void OpenWindow() {
        Enter();
        data_->SetServerTime(kNow);
        TapPath("MainLobby/TopLeftButtons/RankButton");
        ASSERT_TRUE(Shown("RankingUI"));
    }
    std::vector<std::string> Names(const Tab& tab) {
        std::vector<std::string> names;
        const std::string list = tab.raid ? "Scroll View/Viewport/Content" : "Viewport/Content";
        engine::GameObject* content = Obj(In(tab, list));
        for (int i = 0; content && i < content->ChildCount(); ++i) {
            engine::GameObject* row = content->GetChild(i);
            if (engine::IsAlive(row) && row->ActiveSelf())
                names.push_back(
                    row->FindChild("RankOn/NameText")->GetComponent<engine::Text>()->text);
        }
        return names;
    }
    static std::vector<std::string> Expected(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back("P" + std::to_string(i));
        return names;
    }
    void Pull(const Tab& tab) {
        const glm::vec2 centre = H().ScreenPointOf(*Obj(In(tab, tab.list)));
        H().Drag(centre + glm::vec2(0.0f, -400.0f), centre + glm::vec2(0.0f, 600.0f), 5);
        H().StepFrames(40);
    }
    void Choose(const Tab& tab) { TapPath(W(tab.button)); }
    void Close() { TapPath(W("ExitBtn")); }
};

TEST_F(RankingWindowTest, EachListTabShowsTenRowsAPageAndEachPullAddsTheNext) {
    for (const Tab* tab : {&kArenaTab, &kHeroTab, &kRaidTab}) {
        for (const int n : {25, 7}) {
            Restart();
            SetUp();
            OpenWindow();
            if (tab != &kArenaTab) {
                AnswerHeld(kArenaTab.request, Reply(kArenaTab, 3));
                Choose(*tab);
            }
            ASSERT_EQ(SentCount(tab->request), 1) << tab->name;
            AnswerHeld(tab->request, Reply(*tab, n));
            const std::string at = std::string(tab->name) + " " + std::to_string(n);
            EXPECT_TRUE(Shown(In(*tab, tab->list))) << at;
            EXPECT_FALSE(Shown(In(*tab, "RankWait"))) << at;
            if (n == 7) {
                EXPECT_EQ(Names(*tab), Expected(1, 7)) << at;
                continue;
            }
            EXPECT_EQ(Names(*tab), Expected(1, 10)) << at;
            Pull(*tab);
            EXPECT_EQ(Names(*tab), Expected(1, 20)) << at;
            Pull(*tab);
            EXPECT_EQ(Names(*tab), Expected(1, 25)) << at;
            Pull(*tab);
            EXPECT_EQ(Names(*tab), Expected(1, 25)) << at;
        }
    }
}

TEST_F(RankingWindowTest, TheOwnRowAndTheScoreComeFromTheOwnEntry) {
    OpenWindow();
    EXPECT_TRUE(Hub()->ObjClickOff());
    AnswerHeld(kArenaTab.request, Reply(kArenaTab, 0, Own(5, 1777)));
    // An empty list shows the wait panel; the own row still shows the own entry.
    EXPECT_TRUE(Shown(In(kArenaTab, "RankWait")));
    EXPECT_FALSE(Shown(In(kArenaTab, "Viewport")));
    EXPECT_TRUE(Shown(In(kArenaTab, "MyPvpRankItem/RankOn")));
    EXPECT_EQ(TextOf(In(kArenaTab, "MyPvpRankItem/RankOn/NameText")), "Me");
    EXPECT_EQ(data_->MyPvpScore(), 1777);

    Choose(kHeroTab);
    AnswerHeld(kHeroTab.request, Reply(kHeroTab, 2, Own(7, 950)));
    EXPECT_EQ(TextOf(In(kHeroTab, "MyPvpRankItem/RankOn/RankText")), "7");
    EXPECT_EQ(data_->MyHeroPvpScore(), 950);

    // An empty boss-raid list also empties its own row.
    Choose(kRaidTab);
    AnswerHeld(kRaidTab.request, Reply(kRaidTab, 0, Own(3)));
    EXPECT_TRUE(Shown(In(kRaidTab, "RankWait")));
    EXPECT_FALSE(Shown(In(kRaidTab, "Scroll View")));
    EXPECT_TRUE(Shown(In(kRaidTab, "MyRank/RankOff")));
    EXPECT_FALSE(Shown(In(kRaidTab, "MyRank/RankOn")));
    Choose(kArenaTab);
    Choose(kRaidTab);
    AnswerHeld(kRaidTab.request, Reply(kRaidTab, 2, Own(3)));
    EXPECT_TRUE(Shown(In(kRaidTab, "MyRank/RankOn/RankIcon")));

    Close();
    EXPECT_FALSE(Shown("RankingUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
}

TEST_F(RankingWindowTest, TabsLoadWhenChosenAndTheWindowRemembersTheLastOne) {
    OpenWindow();
    // The first opening shows the arena tab.
    EXPECT_TRUE(Shown(W("PvpRankScroll")));
    EXPECT_FALSE(Shown(W("HeroPvpRankScroll")));
    EXPECT_FALSE(Shown(W("PersonalRank")));
    EXPECT_FALSE(Shown(W("GuildRankUI")));
    EXPECT_EQ(SpriteOf(W("ArenaRankTab")), "Sprites/Lobby/Option_TabOn");
    EXPECT_EQ(SpriteOf(W("RaidRankTab")), "Sprites/Lobby/Option_TabOff");
    AnswerHeld(kArenaTab.request, Reply(kArenaTab, 12));
    // The tab already shown sends nothing.
    Choose(kArenaTab);
    EXPECT_EQ(SentCount(kArenaTab.request), 1);

    // The guild tab shows the guild panel, which asks for itself; the arena rows stay.
    Choose(kHeroTab);
    AnswerHeld(kHeroTab.request, Reply(kHeroTab, 4));
    TapPath(W("GuildRankTab"));
    EXPECT_TRUE(Shown(W("GuildRankUI")));
    EXPECT_FALSE(Shown(W("HeroPvpRankScroll")));
    EXPECT_EQ(SentCount(kGuild), 1);
    EXPECT_EQ(SentCount(kHeroTab.request), 1);
    EXPECT_EQ(Names(kHeroTab), Expected(1, 4));
    EXPECT_EQ(SpriteOf(W("GuildRankTab")), "Sprites/Lobby/Option_TabOn");
    // A list tab chosen afterwards empties every list before it asks.
    Choose(kRaidTab);
    EXPECT_TRUE(Names(kHeroTab).empty());
    EXPECT_TRUE(Names(kArenaTab).empty());
    EXPECT_EQ(SentCount(kRaidTab.request), 1);
    AnswerHeld(kRaidTab.request, Reply(kRaidTab, 3));

    // Hidden and shown again, the window reloads the boss-raid tab.
    Close();
    EXPECT_TRUE(Names(kRaidTab).empty());
    TapPath("MainLobby/TopLeftButtons/RankButton");
    EXPECT_TRUE(Shown(W("PersonalRank")));
    EXPECT_FALSE(Shown(W("PvpRankScroll")));
    EXPECT_EQ(SentCount(kRaidTab.request), 2);
    EXPECT_EQ(SentCount(kArenaTab.request), 1);
    AnswerHeld(kRaidTab.request, Reply(kRaidTab, 3));
    EXPECT_EQ(Names(kRaidTab), Expected(1, 3));
}

TEST_F(RankingWindowTest, EachTabCountsDownToItsSeasonsEnd) {
    OpenWindow();
    data_->SetServerTime(kNow);
    // 2 days, 5 hours, 30 minutes and 10 seconds after the clock.
    AnswerHeld(kArenaTab.request, Reply(kArenaTab, 3, "null", "2026-12-30 15:30:10"));
    EXPECT_EQ(TextOf(In(kArenaTab, "Time/Text")), "2d 5h 30m");
    Wait(15.0);
    EXPECT_EQ(TextOf(In(kArenaTab, "Time/Text")), "2d 5h 29m");
    // Once the end has passed, the parts go negative.
    Choose(kRaidTab);
    AnswerHeld(kRaidTab.request, Reply(kRaidTab, 3, "null", "2026-12-28 08:44:50"));
    EXPECT_EQ(TextOf(In(kRaidTab, "Time/Text")), "0d -1h -15m");
}

TEST_F(RankingWindowTest, TwoRepliesForOneTabLeaveOneListAndOneCountdown) {
    OpenWindow();
    // Arena, hero arena and arena again before the first arena list came: both arrive while
    // the arena tab is shown, some frames apart.
    Choose(kHeroTab);
    Choose(kArenaTab);
    ASSERT_EQ(SentCount(kArenaTab.request), 2);
    data_->SetServerTime(kNow);
    transport_->Script({.urlContains = kArenaTab.request,
                        .body = Reply(kArenaTab, 12, "null", "2026-12-28 12:00:40"),
                        .afterPolls = 1});
    transport_->Script({.urlContains = kArenaTab.request,
                        .body = Reply(kArenaTab, 12, "null", "2026-12-28 15:00:40"),
                        .afterPolls = 30});
    H().StepFrames(40);
    EXPECT_EQ(Names(kArenaTab), Expected(1, 10));
    ASSERT_EQ(TextOf(In(kArenaTab, "Time/Text")), "0d 5h 0m");
    for (int frame = 0; frame < 700; ++frame) {
        H().StepFrames(1);
        ASSERT_EQ(TextOf(In(kArenaTab, "Time/Text")), "0d 5h 0m") << "frame " << frame;
    }
}

TEST_F(RankingWindowTest, AFailedListShowsTheWaitPanelAndKeepsTheLastCountdown) {
    for (const std::optional<std::string>& failure :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"}}) {
        const std::string at = failure.value_or("no reply");
        Restart();
        SetUp();
        OpenWindow();
        const std::string before = TextOf(In(kArenaTab, "Time/Text"));
        AnswerHeld(kArenaTab.request, failure);
        EXPECT_TRUE(Shown(In(kArenaTab, "RankWait"))) << at;
        EXPECT_FALSE(Shown(In(kArenaTab, "Viewport"))) << at;
        EXPECT_TRUE(Shown(In(kArenaTab, "MyPvpRankItem/RankOff"))) << at;
        EXPECT_EQ(TextOf(In(kArenaTab, "Time/Text")), before) << at;
        // After a list, a failed one counts from the list held.
        Choose(kHeroTab);
        Choose(kArenaTab);
        data_->SetServerTime(kNow);
        AnswerHeld(kArenaTab.request, Reply(kArenaTab, 3, Own(4)));
        Choose(kHeroTab);
        Choose(kArenaTab);
        AnswerHeld(kArenaTab.request, failure);
        EXPECT_TRUE(Shown(In(kArenaTab, "MyPvpRankItem/RankOff"))) << at;
        EXPECT_EQ(TextOf(In(kArenaTab, "Time/Text")), "2d 5h 30m") << at;
        EXPECT_EQ(Notice(), "") << at;
    }
}

}  // namespace
