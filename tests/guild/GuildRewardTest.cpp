// The season reward popup: the claim button's look from the check and the table, the band,
// amount, score and standing texts, rows reset for a new table, and one claim in flight.

#include "guild/GuildFixture.h"
#include "platform/Format.h"

namespace {

// Opens the season reward popup from the guild's main panel and plays the server for its three
// requests. The check comes first and decides the look of the claim button; the table follows,
// even after a failed check, and fills the reward rows and the guild's own record. It can also
// disable the button again when the guild has no standing. The claim is sent by the button, and
// its answer decides whether the button stays usable.
class GuildRewardTest : public GuildFixture {
protected:
    static constexpr const char* kCheck = "GET guild/reward/check/77";
    static constexpr const char* kTable = "GET guild/list/reward/9";
    static constexpr const char* kClaim = "GET guild/reward/77/9";

    // The rate is pasted in as text, so a case chooses how the number is written, such as 0.5 or
    // 40. The bands must be a complete JSON array.
    static std::string Table(int score, int rank, const char* rate,
                             const std::string& bands = kBands) {
        return R"({"reward":)" + bands + R"(,"guild_score":)" + std::to_string(score) +
               R"(,"guild_rank":)" + std::to_string(rank) + R"(,"guild_rate":)" + rate + "}";
    }
    // Two bands share tier 1, one for each item type, and together fill one row. Tier 2 has only a
    // percent range. Tier 3 sets both percent and rank and has an item type that no text shows, so
    // its row must stay as the layout made it.
    static inline const std::string kBands =
        R"([{"raid_tier":1,"min_percent":0,"max_percent":0,"min_rank":1,"max_rank":1,)"
        R"("reward_item_type":"r","reward_item_count":1000},)"
        R"({"raid_tier":1,"min_percent":0,"max_percent":0,"min_rank":1,"max_rank":1,)"
        R"("reward_item_type":"g","reward_item_count":1500},)"
        R"({"raid_tier":2,"min_percent":5,"max_percent":10,"min_rank":0,"max_rank":0,)"
        R"("reward_item_type":"g","reward_item_count":200000},)"
        R"({"raid_tier":3,"min_percent":5,"max_percent":10,"min_rank":3,"max_rank":3,)"
        R"("reward_item_type":"x","reward_item_count":7}])";

    void OpenRewards() {
        OpenAsMember();
        // The guild info is left without a reply, and the notice is closed before the reward
        // button is tapped, so that later notice checks see only the popup's own messages.
        Answer("GET guild/info/9", std::nullopt);
        CloseNotice();
        GTap("GuildMain/RewardBtn");
        ASSERT_TRUE(GShown("GuildRewardUI"));
    }
    struct Look {
        bool enabled;
        std::string sprite;
        std::string label;
        // Comparing the whole look at once makes a single expectation cover state, sprite and
        // label.
        bool operator==(const Look&) const = default;
    };
    // GoogleTest finds this by argument lookup and prints readable looks when a comparison fails.
    friend void PrintTo(const Look& look, std::ostream* os) {
        *os << (look.enabled ? "enabled " : "disabled ") << look.sprite << " " << look.label;
    }
    Look ClaimLook() {
        engine::GameObject* button = G("GuildRewardUI/MyRecord/Button");
        return {button->GetComponent<engine::Button>()->Enabled(),
                SpriteOf("GuildRewardUI/MyRecord/Button"),
                GText("GuildRewardUI/MyRecord/Button/Text")};
    }
    static Look Claimable() { return {true, "Sprites/Common/Post_YellowButton", Str("20043")}; }
    static Look Received() { return {false, "Sprites/Common/DisableButton", Str("20044")}; }
    // It shares the disabled sprite with Received, so only the label separates "already taken"
    // from "not available".
    static Look NotClaimable() { return {false, "Sprites/Common/DisableButton", Str("20043")}; }
    std::string Row(int tier, const char* text) {
        return GText("GuildRewardUI/RewardItem" + std::to_string(tier) + "/" + text);
    }
};

TEST_F(GuildRewardTest, TheClaimLookFollowsTheCheckAndAGuildWithoutStandingClaimsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> check;
        int rank;
        const char* rate;
        Look look;
        std::string standing;
    };
    // Code 2 means received whatever the rank, and codes other than 0 and 2 leave the button
    // claimable. Rank 0 with rate 0 disables it even on code 1, but a received look keeps its
    // label. Ranks 1 and 2 show the rank, 3 and 4 the rate. 12.25 is an exact tie and is expected
    // as "12.3%", where printf's usual rounding to even would give 12.2.
    const Case cases[] = {
        {"received, though ranked", R"({"resultCode":2})", 1, "0.5", Received(), ""},
        {"claimable, rank 3 shows its rate", R"({"resultCode":1})", 3, "12.25", Claimable(),
         "12.3%"},
        {"not claimable, rank 2", R"({"resultCode":0})", 2, "1", NotClaimable(), ""},
        {"an unknown code leaves it claimable", R"({"resultCode":7})", 4, "40", Claimable(),
         "40.0%"},
        {"neither rank nor standing", R"({"resultCode":1})", 0, "0",
         Look{false, "Sprites/Common/DisableButton", Str("20043")}, "-"},
        {"received and no standing", R"({"resultCode":2})", 0, "0", Received(), "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        OpenRewards();
        Answer(kCheck, c.check);
        Answer(kTable, Table(10, c.rank, c.rate));
        EXPECT_EQ(ClaimLook(), c.look);
        // An empty standing in a case stands for the rank text, built here from the case's own
        // rank.
        const std::string standing =
            c.standing.empty() ? platform::Format(Str("20733"), c.rank) : c.standing;
        EXPECT_EQ(GText("GuildRewardUI/MyRecord/Tier"), standing);
    }
    // A failed check leaves the claimable look, says so, and the table still comes.
    Restart();
    SetUp();
    OpenRewards();
    Answer(kCheck, std::nullopt);
    EXPECT_EQ(ClaimLook(), Claimable());
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(WaitingFor(kTable), 1);
}

TEST_F(GuildRewardTest, BandsAmountsAndScoresReadAsTheirRulesSay) {
    OpenRewards();
    Answer(kCheck, R"({"resultCode":1})");
    Answer(kTable, Table(1500, 3, "7"));
    EXPECT_EQ(Row(1, "Rank"), platform::Format(Str("20733"), 1));
    // Item type "r" fills the gem text and "g" the gold text, both with thousands separators.
    EXPECT_EQ(Row(1, "GemText"), "1,000");
    EXPECT_EQ(Row(1, "GoldText"), "1,500");
    EXPECT_EQ(Row(2, "Rank"), "5% ~ 10%");
    EXPECT_EQ(Row(2, "GoldText"), "200,000");
    EXPECT_EQ(Row(2, "GemText"), "0") << "the layout's text";
    EXPECT_EQ(Row(3, "Rank"), "-") << "a band with both percent and rank changes nothing";
    EXPECT_EQ(Row(3, "GoldText"), "0") << "other item types are not shown";
    EXPECT_EQ(Row(6, "Rank"), "-");
    // 1500 reads "1K", so thousands are cut and not rounded.
    EXPECT_EQ(GText("GuildRewardUI/MyRecord/Score"), "1K");

    struct Score {
        int score;
        const char* text;
    };
    for (const Score& s : {Score{1000, "1000"}, Score{1001, "1K"}, Score{1'000'000, "1000K"},
                           Score{1'000'001, "1.0M"}, Score{2'345'678, "2.3M"}, Score{0, "0"}}) {
        SCOPED_TRACE(s.text);
        // Closing and opening again sends a new check and a new table request, so each score runs
        // through the full load within the same popup object.
        GTap("GuildRewardUI/ExitBtn");
        GTap("GuildMain/RewardBtn");
        Answer(kCheck, R"({"resultCode":1})");
        // Rows filled before are reset to the layout for the new table.
        Answer(kTable, Table(s.score, 3, "7", "[]"));
        EXPECT_EQ(GText("GuildRewardUI/MyRecord/Score"), s.text);
        EXPECT_EQ(Row(1, "GemText"), "0");
        EXPECT_EQ(Row(2, "Rank"), "-");
    }
    // A table that does not come keeps what was shown.
    GTap("GuildRewardUI/ExitBtn");
    GTap("GuildMain/RewardBtn");
    Answer(kCheck, R"({"resultCode":1})");
    // The "0" expected next is the score of the loop's last table, which remains because no new
    // table arrived.
    Answer(kTable, std::nullopt);
    EXPECT_EQ(GText("GuildRewardUI/MyRecord/Score"), "0");
    EXPECT_EQ(Notice(), Str("20036"));
}

TEST_F(GuildRewardTest, AClaimIsSentOnceAndShowsItsNoticeOnlyWhenItArrived) {
    OpenRewards();
    Answer(kCheck, R"({"resultCode":1})");
    Answer(kTable, Table(10, 3, "7"));
    // Both taps come before any reply, so the second one meets a claim that is still under way and
    // must not send another.
    GTap("GuildRewardUI/MyRecord/Button");
    GTap("GuildRewardUI/MyRecord/Button");
    EXPECT_EQ(SentCount("guild/reward/77/9"), 1);
    // A lost claim has to release the button again; otherwise the player could not retry without
    // reopening the popup.
    Answer(kClaim, std::nullopt);
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(ClaimLook(), Claimable());
    CloseNotice();
    GTap("GuildRewardUI/MyRecord/Button");
    EXPECT_EQ(SentCount("guild/reward/77/9"), 2) << "a failed claim can be tried again";
    // Only a reply that arrives turns the button to received, and it also triggers a fresh load of
    // the currencies.
    Answer(kClaim, R"([{"reward_item_code":2020007,"reward_item_count":300}])");
    EXPECT_EQ(Notice(), Str("20303"));
    EXPECT_EQ(ClaimLook(), Received());
    EXPECT_EQ(WaitingFor("GET users/currency/all/77"), 2) << "the lobby's and the claim's";
}

}  // namespace
