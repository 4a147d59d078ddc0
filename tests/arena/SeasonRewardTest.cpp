// The season reward panels of both ladders as a player uses them: the amounts of each band (a
// tier entry over a rank entry, letters the panel does not show), the own score with the tier
// or the top-rank badge, the claim button by the reward's state, and the claim itself, granted,
// refused or sent before the ladder had a ranking.

#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaFixture.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class SeasonRewardTest : public ArenaFixture {
protected:
    struct Entry {
        int band;
        const char* letter;
        int count;
    };
    static std::string Entries(const std::vector<Entry>& entries) {
        std::string list;
        for (const Entry& e : entries)
            list += std::string(list.empty() ? "" : ",") + R"({"rank_tier":)" +
                    std::to_string(e.band) + R"(,"reward_item_type":")" + e.letter +
                    R"(","reward_item_count":)" + std::to_string(e.count) + "}";
        return "[" + list + "]";
    }
    static std::string Table(const std::vector<Entry>& rank, const std::vector<Entry>& tier,
                             int score, int rank_) {
        return R"({"reward_rank":)" + Entries(rank) + R"(,"reward_tier":)" + Entries(tier) +
               R"(,"user_score":)" + std::to_string(score) + R"(,"user_rank":)" +
               std::to_string(rank_) + "}";
    }
    static std::string Own(int isGotReward) {
        return RankEntry(77, "Me", 1500, 40,
                         ",\"allRank\":1000,\"isGotReward\":" + std::to_string(isGotReward));
    }
    static const char* TablePath(const Ladder& ladder) {
        return IsArena(ladder) ? "match/list/reward/77" : "heroMatch/list/reward/77";
    }
    static const char* ClaimPath(const Ladder& ladder) {
        return IsArena(ladder) ? "match/reward/season/77" : "heroMatch/reward/season/77";
    }
    static bool IsArena(const Ladder& ladder) { return ladder.screen == std::string("ArenaUI"); }
    std::string Panel(const Ladder& ladder, const std::string& path = "") {
        return std::string(ladder.screen) +
               (IsArena(ladder) ? "/ArenaRewardUI" : "/HeroArenaRewardUI") +
               (path.empty() ? "" : "/" + path);
    }
    std::string Band(const Ladder& ladder, int band, const char* part) {
        return Panel(ladder, "RewardList/RewardItem" + std::to_string(band) + "/" + part);
    }
    /// Enters the ladder with a ranking whose own entry has `isGotReward` and opens the
    /// reward panel; the table request waits.
    void OpenRewards(const Ladder& ladder, int isGotReward = 0) {
        EnterArenaTab();
        OpenLadderWith(ladder, RankReply(3, Own(isGotReward)));
        TapPath(std::string(ladder.screen) + "/Reward");
        ASSERT_TRUE(Shown(Panel(ladder)));
    }
    struct ClaimLook {
        bool shown;
        bool clickable;
        std::string label;
        std::string sprite;
        bool operator==(const ClaimLook&) const = default;
    };
    ClaimLook LookOf(const Ladder& ladder) {
        const std::string button = Panel(ladder, "MyRecord/Button");
        if (!Shown(button))
            return {false, false, "", ""};
        auto* b = Obj(button)->GetComponent<engine::Button>();
        return {true, b->Enabled() && b->interactable, TextOf(button + "/Text"), SpriteOf(button)};
    }
    static ClaimLook Claimable() {
        return {true, true, Str("20043"), "Sprites/Common/Post_YellowButton"};
    }
    static ClaimLook Claimed() {
        return {true, false, Str("20044"), "Sprites/Common/DisableButton"};
    }
    static ClaimLook Hidden() { return {false, false, "", ""}; }
    void CloseNotice() { TapPath("PopupUI/NoticePopup/CheckBtn"); }
};

TEST_F(SeasonRewardTest, EachBandShowsItsAmountsTheTierEntryWinningAndOtherLettersIgnored) {
    OpenRewards(kArena);
    AnswerHeld(TablePath(kArena),
               Table({{1, "g", 1000}, {1, "r", 50}, {2, "g", 500}, {3, "x", 7}, {9, "g", 3}},
                     {{2, "g", 1234567}, {4, "r", 0}, {4, "k", 8}}, 1500, 0));
    struct Row {
        int band;
        const char* gold;
        const char* gem;
    };
    for (const Row row : {Row{1, "1,000", "50"}, Row{2, "1,234,567", "9999"},
                          Row{3, "9999", "9999"}, Row{4, "9999", "0"}, Row{5, "9999", "9999"}}) {
        EXPECT_EQ(TextOf(Band(kArena, row.band, "GoldText")), row.gold) << row.band;
        EXPECT_EQ(TextOf(Band(kArena, row.band, "GemText")), row.gem) << row.band;
        // The arena keeps the template's text where no gem amount came.
        EXPECT_TRUE(Shown(Band(kArena, row.band, "GemText"))) << row.band;
    }
}

TEST_F(SeasonRewardTest, TheHeroArenaShowsTokensAndHidesTheGemPartOfABandWithoutGems) {
    OpenRewards(kHeroArena);
    AnswerHeld(TablePath(kHeroArena),
               Table({{1, "k", 2500}, {1, "r", 40}, {2, "g", 900}}, {{2, "k", 300}}, 0, 0));
    EXPECT_EQ(TextOf(Band(kHeroArena, 1, "GoldText")), "2,500");
    EXPECT_EQ(TextOf(Band(kHeroArena, 1, "GemText")), "40");
    EXPECT_TRUE(Shown(Band(kHeroArena, 1, "GemText")));
    EXPECT_TRUE(Shown(Band(kHeroArena, 1, "Image")));
    // Gold is not a hero-arena reward; band 2 has no gems.
    EXPECT_EQ(TextOf(Band(kHeroArena, 2, "GoldText")), "300");
    EXPECT_FALSE(Shown(Band(kHeroArena, 2, "GemText")));
    EXPECT_FALSE(Shown(Band(kHeroArena, 2, "Image")));
    EXPECT_TRUE(Shown(Band(kHeroArena, 2, "Image (1)")));
    // The own record: the score, and "-" without a rank.
    EXPECT_EQ(TextOf(Panel(kHeroArena, "MyRecord/Score")), "0");
    EXPECT_EQ(TextOf(Panel(kHeroArena, "MyRecord/RankText")), "-");

    // A later table with gems for band 2 shows its gem part again.
    TapPath(Panel(kHeroArena, "ExitBtn"));
    TapPath("HeroArenaUI/Reward");
    AnswerHeld(TablePath(kHeroArena), Table({{2, "r", 1000}}, {}, 2100, 1));
    EXPECT_EQ(TextOf(Band(kHeroArena, 2, "GemText")), "1,000");
    EXPECT_TRUE(Shown(Band(kHeroArena, 2, "GemText")));
    EXPECT_TRUE(Shown(Band(kHeroArena, 2, "Image")));
    EXPECT_EQ(TextOf(Panel(kHeroArena, "MyRecord/RankText")), "RANK 1");
    for (const int rank : {7, 150}) {
        TapPath(Panel(kHeroArena, "ExitBtn"));
        TapPath("HeroArenaUI/Reward");
        AnswerHeld(TablePath(kHeroArena), Table({}, {}, 2100, rank));
        EXPECT_EQ(TextOf(Panel(kHeroArena, "MyRecord/RankText")), "RANK " + std::to_string(rank));
    }
}

TEST_F(SeasonRewardTest, TheOwnRecordShowsTheTierOfTheScoreOrTheTopRankBadge) {
    struct Case {
        int score;
        int rank;
        std::string text;
        const char* icon;
    };
    const std::vector<Case> cases = {
        {1999, 0, Str("20562"), "ArenaTier_Bronze"},
        {2000, 0, Str("20561"), "ArenaTier_Silver"},
        {2999, 0, Str("20561"), "ArenaTier_Silver"},
        {3000, 0, Str("20560"), "ArenaTier_Gold"},
        {3999, 0, Str("20560"), "ArenaTier_Gold"},
        {4000, 0, Str("20559"), "ArenaTier_Platinum"},
        {4999, 0, Str("20559"), "ArenaTier_Platinum"},
        {5000, 0, Str("20558"), "ArenaTier_Dia"},
        {5000, 1, "RANK 1", "ArenaTier_R1"},
        {5000, 2, "RANK 2", "ArenaTier_R10"},
        {5000, 10, "RANK 10", "ArenaTier_R10"},
        {5000, 11, "RANK 11", "ArenaTier_R100"},
        {5000, 100, "RANK 100", "ArenaTier_R100"},
        {3500, 101, Str("20560"), "ArenaTier_Gold"},
        {1200, -1, Str("20562"), "ArenaTier_Bronze"},
    };
    OpenRewards(kArena);
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.score) + " rank " + std::to_string(c.rank);
        AnswerHeld(TablePath(kArena), Table({}, {}, c.score, c.rank));
        EXPECT_EQ(TextOf(Panel(kArena, "MyRecord/Score")), std::to_string(c.score)) << at;
        EXPECT_EQ(TextOf(Panel(kArena, "MyRecord/RankText")), c.text) << at;
        EXPECT_EQ(SpriteOf(Panel(kArena, "MyRecord/TierImage")),
                  std::string("Sprites/Arena/") + c.icon)
            << at;
        // The icon takes its sprite's own size.
        auto* image = Obj(Panel(kArena, "MyRecord/TierImage"))->GetComponent<engine::Image>();
        EXPECT_EQ(image->GetRectTransform()->GetRect().width,
                  static_cast<float>(image->sprite->Width()))
            << at;
        EXPECT_EQ(image->GetRectTransform()->GetRect().height,
                  static_cast<float>(image->sprite->Height()))
            << at;
        TapPath(Panel(kArena, "ExitBtn"));
        TapPath("ArenaUI/Reward");
    }
}

TEST_F(SeasonRewardTest, TheClaimButtonFollowsTheRewardStateOfTheOwnEntry) {
    struct Case {
        int isGotReward;
        ClaimLook look;
    };
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        for (const Case& c : {Case{1, Claimed()}, Case{0, Claimable()}, Case{-1, Hidden()}}) {
            Restart();
            SetUp();
            OpenRewards(*ladder, c.isGotReward);
            EXPECT_TRUE(Hub()->IsPopupOn()) << ladder->name;
            AnswerHeld(TablePath(*ladder), Table({}, {}, 1500, 40));
            EXPECT_EQ(LookOf(*ladder), c.look) << ladder->name << " " << c.isGotReward;
            TapPath(Panel(*ladder, "ExitBtn"));
            EXPECT_FALSE(Shown(Panel(*ladder))) << ladder->name;
            EXPECT_FALSE(Hub()->IsPopupOn()) << ladder->name;
        }
    }
}

TEST_F(SeasonRewardTest, AGrantedClaimMarksTheRewardReceivedAndReadsTheMoneyAgain) {
    for (const Ladder* ladder : {&kArena, &kHeroArena}) {
        Restart();
        SetUp();
        OpenRewards(*ladder, 0);
        AnswerHeld(TablePath(*ladder), Table({}, {}, 1500, 40));
        ASSERT_TRUE(Shown(std::string(ladder->screen) + "/Reward/IsGot")) << ladder->name;
        const int moneyReads = SentCount("users/currency/all/77");
        TapPath(Panel(*ladder, "MyRecord/Button"));
        TapPath(Panel(*ladder, "MyRecord/Button"));
        EXPECT_EQ(SentCount(ClaimPath(*ladder)), 1) << ladder->name;
        AnswerHeld(ClaimPath(*ladder),
                   R"({"tier":[{"retValue":1,"item_code":1,"item_count":500}],"rank":[]})");
        EXPECT_EQ(Notice(), Str("20303")) << ladder->name;
        EXPECT_EQ(LookOf(*ladder), Claimed()) << ladder->name;
        EXPECT_FALSE(Shown(std::string(ladder->screen) + "/Reward/IsGot")) << ladder->name;
        EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads + 1) << ladder->name;
        AnswerHeld("users/currency/all/77", R"([{"gold":4321,"cash":6}])");
        EXPECT_EQ(TextOf("TopUI/Coin/Text"), "4,321") << ladder->name;

        // The ladder screen keeps the claimed state for the next opening.
        CloseNotice();
        TapPath(Panel(*ladder, "ExitBtn"));
        TapPath(std::string(ladder->screen) + "/Reward");
        AnswerHeld(TablePath(*ladder), Table({}, {}, 1500, 40));
        EXPECT_EQ(LookOf(*ladder), Claimed()) << ladder->name;
    }
}

TEST_F(SeasonRewardTest, ARefusedOrFailedClaimSaysSoAndChangesNothing) {
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>{}, std::optional<std::string>{"<html>busy</html>"},
          std::optional<std::string>{"[1,2]"}}) {
        const std::string at = reply.value_or("no reply");
        Restart();
        SetUp();
        OpenRewards(kArena, 0);
        AnswerHeld(TablePath(kArena), Table({}, {}, 1500, 40));
        const int moneyReads = SentCount("users/currency/all/77");
        TapPath(Panel(kArena, "MyRecord/Button"));
        AnswerHeld(ClaimPath(kArena), reply);
        EXPECT_EQ(Notice(), Str("20036")) << at;
        EXPECT_EQ(LookOf(kArena), Claimable()) << at;
        EXPECT_TRUE(Shown("ArenaUI/Reward/IsGot")) << at;
        EXPECT_EQ(SentCount("users/currency/all/77"), moneyReads) << at;
        // The claim can be tried again.
        CloseNotice();
        TapPath(Panel(kArena, "MyRecord/Button"));
        EXPECT_EQ(SentCount(ClaimPath(kArena)), 2) << at;
    }
}

TEST_F(SeasonRewardTest, APanelOpenedBeforeTheRankingClaimsNothingUntilTheRankingArrives) {
    EnterArenaTab();
    OpenLadder(kArena);
    TapPath("ArenaUI/Reward");
    AnswerHeld(TablePath(kArena), Table({{1, "g", 1000}}, {}, 1500, 40));
    EXPECT_EQ(TextOf(Band(kArena, 1, "GoldText")), "1,000");
    EXPECT_EQ(LookOf(kArena), Hidden());
    EXPECT_EQ(SentCount(ClaimPath(kArena)), 0);
    // The ranking arrives while the panel is open: its own entry draws the button.
    AnswerHeld(kArena.rankList, RankReply(3, Own(0)));
    EXPECT_EQ(LookOf(kArena), Claimable());
    TapPath(Panel(kArena, "MyRecord/Button"));
    EXPECT_EQ(SentCount(ClaimPath(kArena)), 1);
}

TEST_F(SeasonRewardTest, AClaimWithNothingToClaimShowsTheFixedNoticeAndSendsNothing) {
    // The reward is claimable at the first opening; the ranking of the next showing of the
    // ladder says it was received, and the panel still shows the button of its last table.
    OpenRewards(kArena, 0);
    AnswerHeld(TablePath(kArena), Table({}, {}, 1500, 40));
    TapPath(Panel(kArena, "ExitBtn"));
    TapPath("ArenaUI/BackBtn");
    TapPath(kArena.card);
    AnswerHeld(kArena.rankList, RankReply(3, Own(1)));
    TapPath("ArenaUI/Reward");
    ASSERT_EQ(LookOf(kArena), Claimable());
    TapPath(Panel(kArena, "MyRecord/Button"));
    EXPECT_EQ(Notice(), "현재 수령할 수 있는 보상이 없습니다.");
    EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), "확인");
    EXPECT_EQ(SentCount(ClaimPath(kArena)), 0);
    CloseNotice();
    // The table of this opening then draws the received state.
    AnswerHeld(TablePath(kArena), Table({}, {}, 1500, 40));
    EXPECT_EQ(LookOf(kArena), Claimed());
}

}  // namespace
