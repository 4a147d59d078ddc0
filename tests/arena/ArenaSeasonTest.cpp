// The arena chooser, the Arena tab's panel: what the season reply writes on the two cards, the
// countdowns, the cover over the hero-arena card, the season popup, the short-cut after a
// battle, and a season reply that failed or does not read.

#include <string>

#include "arena/ArenaFixture.h"
#include "arena/ArenaSeasonRules.h"
#include "platform/Format.h"

namespace {

class ArenaSeasonTest : public ArenaFixture {
protected:
    std::string ArenaTime() { return TextOf("ArenaSelectUI/Arena/TimeLabel/Text"); }
    std::string HeroTime() { return TextOf("ArenaSelectUI/HeroArena/TimeLabel/Text"); }
    static std::string ArenaTitle(int season) { return platform::Format(Str("20347"), season); }
    static std::string HeroTitle(int season) { return platform::Format(Str("26023"), season); }
};

TEST_F(ArenaSeasonTest, EachCardShowsItsSeasonScoreAndTimeLeftAndAClosedSeasonSaysSo) {
    struct Case {
        const char* name;
        int arena;
        int hero;
        platform::TimeSpan left;  // the end minus the server clock
        const char* arenaTime;    // nullptr: the closed-season text
        const char* heroTime;
        bool hallOfFame;  // the season popup asks for the hall of fame
    };
    using platform::TimeSpan;
    const TimeSpan longLeft = TimeSpan::FromDays(3) + TimeSpan::FromHours(4) +
                              TimeSpan::FromMinutes(15) + TimeSpan::FromSeconds(59);
    for (const Case c : {
             Case{"arena closed, hero arena running", 0, 5, longLeft, nullptr, "3d 4h 15m", false},
             Case{"arena running, hero arena closed", 7, 0, longLeft, "3d 4h 15m", nullptr, true},
             // The parts keep the span's sign once the end has passed; seconds are dropped.
             Case{"ended 1 hour 20 minutes ago", 7, 5,
                  TimeSpan::FromHours(-1) + TimeSpan::FromMinutes(-20), "0d -1h -20m",
                  "0d -1h -20m", true},
             Case{"59 seconds left", 7, 5, TimeSpan::FromSeconds(59), "0d 0h 0m", "0d 0h 0m", true},
         }) {
        Restart();
        SetUp();
        data_->SetIsSawSeasonPopup(false);
        EnterArenaTab();
        const std::string end = DateText(kMidSeason + c.left);
        AnswerHeld("heroMatch/currentSeason/77", SeasonReply(c.arena, end, 1234, c.hero, end, 56));
        EXPECT_EQ(TextOf("ArenaSelectUI/Arena/Title/Text"), ArenaTitle(c.arena)) << c.name;
        EXPECT_EQ(TextOf("ArenaSelectUI/HeroArena/Title/Text"), HeroTitle(c.hero)) << c.name;
        EXPECT_EQ(TextOf("ArenaSelectUI/Arena/Score/Text"), "1234") << c.name;
        EXPECT_EQ(TextOf("ArenaSelectUI/HeroArena/Score/Text"), "56") << c.name;
        EXPECT_EQ(ArenaTime(), c.arenaTime ? c.arenaTime : Str("20628")) << c.name;
        EXPECT_EQ(HeroTime(), c.heroTime ? c.heroTime : Str("20628")) << c.name;
        // Only a running arena season (not the hero arena's) applies the season popup.
        EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), c.hallOfFame ? 1 : 0) << c.name;
        EXPECT_EQ(data_->IsSawSeasonPopup(), c.hallOfFame) << c.name;
    }
}

TEST_F(ArenaSeasonTest, TheCountdownIsRewrittenEveryFiveSecondsAndTheSeasonPopupComesOnce) {
    data_->SetIsSawSeasonPopup(false);
    EnterArenaTab();
    const std::string end = DateText(kMidSeason + platform::TimeSpan::FromMinutes(10) +
                                     platform::TimeSpan::FromSeconds(2));
    AnswerHeld("heroMatch/currentSeason/77", SeasonReply(2, end, 0, 2, end, 0));
    EXPECT_EQ(ArenaTime(), "0d 0h 10m");
    Wait(4.5);
    EXPECT_EQ(ArenaTime(), "0d 0h 10m") << "not rewritten before five seconds";
    Wait(0.6);
    EXPECT_EQ(ArenaTime(), "0d 0h 9m");
    EXPECT_EQ(HeroTime(), "0d 0h 9m");
    EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), 1);

    // Each showing asks again; the popup was seen, so the hall of fame is not asked again.
    TapPath("BottomUI/Buttons/HomeButton");
    TapPath("BottomUI/Buttons/ArenaButton");
    EXPECT_EQ(SentCount("heroMatch/currentSeason/77"), 2);
    AnswerHeld("heroMatch/currentSeason/77", SeasonReply(3, end, 0, 3, end, 0));
    EXPECT_EQ(TextOf("ArenaSelectUI/Arena/Title/Text"), ArenaTitle(3));
    EXPECT_EQ(SentCount("rank/hallOfFame/pvp"), 1);
}

TEST_F(ArenaSeasonTest, TheHeroArenaCardIsCoveredBelowStage300) {
    for (const int stage : {299, 300}) {
        Restart();
        SetUp();
        EnterArenaTab(stage);
        const bool covered = stage < 300;
        EXPECT_EQ(Shown("ArenaSelectUI/HeroArena/Disable"), covered) << stage;
        AnswerHeld("heroMatch/currentSeason/77",
                   SeasonReply(2, "2026-12-31 23:59:59", 0, 4, "2026-12-31 23:59:59", 0));
        if (covered) {
            EXPECT_EQ(TextOf("ArenaSelectUI/HeroArena/Disable/Title"), HeroTitle(4));
        }
        // A touch on the card reaches it only without the cover.
        H().TapAt(H().ScreenPointOf(*Obj("ArenaSelectUI/HeroArena/InnerBg")));
        EXPECT_EQ(Shown("HeroArenaUI"), !covered) << stage;
        EXPECT_EQ(Shown("ArenaSelectUI"), covered) << stage;
        EXPECT_EQ(Shown("TopUI"), covered) << stage;
        EXPECT_EQ(Shown("BottomUI"), covered) << stage;
        EXPECT_EQ(IsHeld("rank/list/pvpHero/77"), !covered) << stage;
    }
}

TEST_F(ArenaSeasonTest, AfterABattleTheLobbyGoesOnToItsLadderOnceTheSeasonIsKnown) {
    struct Case {
        ZUG::eIngameModeType mode;
        const char* screen;
        const char* rankList;
    };
    using M = ZUG::eIngameModeType;
    for (const Case c : {Case{M::ArenaAtt, "ArenaUI", "GET rank/list/pvp/77"},
                         Case{M::ArenaDef, "ArenaUI", "GET rank/list/pvp/77"},
                         Case{M::HeroBattle, "HeroArenaUI", "GET rank/list/pvpHero/77"}}) {
        Restart();
        SetUp();
        data_->clearedStage = 40;  // the cover lies over the hero-arena card: it does not matter
        data_->SetIsSawSeasonPopup(false);
        ModeManager::GetInstance()->ModeType = c.mode;
        Enter();
        EXPECT_TRUE(Shown("ArenaSelectUI")) << c.screen;
        EXPECT_FALSE(Shown(c.screen)) << c.screen;
        // Both seasons closed but the arena's: the short-cut is followed all the same, after the
        // season popup's request.
        AnswerHeld("heroMatch/currentSeason/77",
                   SeasonReply(6, "2026-12-31 23:59:59", 0, 0, "", 0));
        EXPECT_TRUE(Shown(c.screen)) << c.screen;
        EXPECT_FALSE(Shown("ArenaSelectUI")) << c.screen;
        EXPECT_FALSE(Shown("BottomUI")) << c.screen;
        EXPECT_EQ(Chooser()->shortCut, 0) << c.screen;
        const int hallOfFame = IndexOf("GET rank/hallOfFame/pvp");
        ASSERT_GE(hallOfFame, 0) << c.screen;
        EXPECT_LT(hallOfFame, IndexOf(c.rankList)) << c.screen;

        // Back on the chooser, the next reply goes nowhere by itself.
        TapPath(std::string(c.screen) + "/BackBtn");
        EXPECT_TRUE(Shown("ArenaSelectUI")) << c.screen;
        EXPECT_TRUE(Shown("TopUI")) << c.screen;
        EXPECT_TRUE(Shown("BottomUI")) << c.screen;
        AnswerHeld("heroMatch/currentSeason/77",
                   SeasonReply(6, "2026-12-31 23:59:59", 0, 0, "", 0));
        EXPECT_TRUE(Shown("ArenaSelectUI")) << c.screen;
    }
}

TEST_F(ArenaSeasonTest, ASeasonReplyThatFailedOrDoesNotReadChangesNothingAndSaysSo) {
    struct Case {
        const char* name;
        long status;
        const char* body;
    };
    for (const Case c :
         {Case{"an error body", 500, "{}"}, Case{"not a season", 200, "[1,2]"},
          Case{"a mistyped member", 200, R"({"pvpSeasonNum":"7"})"}, Case{"no reply", 0, ""}}) {
        Restart();
        SetUp();
        ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::ArenaAtt;
        data_->clearedStage = 300;
        Enter();
        ASSERT_EQ(Chooser()->shortCut, 1);
        const std::string before = ArenaTime();
        if (c.status == 0) {
            AnswerHeld("heroMatch/currentSeason/77", std::nullopt);
        } else {
            transport_->Script(
                {.urlContains = "heroMatch/currentSeason/", .status = c.status, .body = c.body});
            H().StepFrames(2);
        }
        EXPECT_EQ(Notice(), Str("20036")) << c.name;
        EXPECT_EQ(ArenaTime(), before) << c.name;
        EXPECT_NE(ArenaTime(), Str("20628")) << c.name;
        EXPECT_EQ(Chooser()->shortCut, 1) << c.name << ": the short-cut waits for a season";
        EXPECT_TRUE(Shown("ArenaSelectUI")) << c.name;
        EXPECT_FALSE(Shown("ArenaUI")) << c.name;
    }

    // A season record without the season keys is a record: both ladders read as closed.
    Restart();
    SetUp();
    EnterArenaTab();
    AnswerHeld("heroMatch/currentSeason/77", "{}");
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(ArenaTime(), Str("20628"));
    EXPECT_EQ(HeroTime(), Str("20628"));
    EXPECT_EQ(TextOf("ArenaSelectUI/Arena/Title/Text"), ArenaTitle(0));
    EXPECT_EQ(TextOf("ArenaSelectUI/HeroArena/Title/Text"), HeroTitle(0));
    EXPECT_EQ(TextOf("ArenaSelectUI/Arena/Score/Text"), "0");
}

TEST_F(ArenaSeasonTest, ASeasonWithoutATableRowHasItsSettlementWindowOnTheDevicesDate) {
    // The start of a season the arena table lacks is, by the table's rule, the device's time.
    platform::DateTime::SetNowProviderForTests(
        [] { return platform::DateTime(2030, 6, 1, 12, 0, 0); });
    EXPECT_TRUE(ArenaSeasonRules::InSettlementWindow(99, {2030, 6, 1, 2, 0, 0}));
    EXPECT_FALSE(ArenaSeasonRules::InSettlementWindow(99, {2030, 6, 1, 6, 0, 0}));
    EXPECT_FALSE(ArenaSeasonRules::InSettlementWindow(99, {2026, 12, 1, 2, 0, 0}));
    // The day before a season's start is outside its window too.
    EXPECT_FALSE(ArenaSeasonRules::InSettlementWindow(2, {2026, 11, 30, 3, 0, 0}));
    platform::DateTime::SetNowProviderForTests({});
}

}  // namespace
