// The boss raid entry: what the raid state shows (damage, ranks, rewards, tickets with their
// bonus, the season's countdown), the last boss, the ticket check that starts the raid battle,
// and the ranking panel over the frozen model.

#include <string>
#include <vector>

#include "arena/BossRaidRankUI.h"
#include "battle/PickingManager.h"
#include "common_ui/GeneralRewardItem.h"
#include "engine/anim/Animator.h"
#include "events/AdventureFixture.h"
#include "events/BossRaidUI.h"
#include "platform/Format.h"
#include "state/ModeManager.h"
#include "tables/BossRewardData.h"
#include "tables/GameBalance.h"

namespace {

// Raid bosses of the sample content: group 1016 (with both its effects) at tier 1 of 2, and its
// last tier.
constexpr int kBoss = 101601;
constexpr int kLastBoss = 101602;

// The doubled braces are format escapes for the literal braces of the JSON. The boss level is
// fixed at 3, which is the value the LevelText check expects. The end date goes in as it is, so a
// test can pass an empty text or one that is no date.
std::string RaidReply(long long damage, int rank, int boss, const std::string& endDate) {
    return platform::Format(
        R"({{"damage":{0},"rank":{1},"bossCount":{2},"bossLevel":3,"endDate":"{3}"}})", damage,
        rank, boss, endDate);
}

class BossRaidScreenTest : public AdventureFixture {
protected:
    /// Enters the lobby once and opens the raid screen with `reply` as the raid state.
    void OpenRaid(const std::string& reply) {
        // Both steps are skipped when already done, so a test can open and close the screen
        // repeatedly within one lobby session.
        if (!Hub())
            Enter();
        if (!Shown("AdventureUI"))
            OpenHub();
        // The reply has to be scripted before the tap, because the tap is what sends the request;
        // the two frames after it let the answer arrive.
        Reply("raid/ready/77", reply);
        TapPath("AdventureUI/Buttons/BossFight/BossBtn");
        H().StepFrames(2);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a failed opening still run and fail as well.
        ASSERT_TRUE(Shown("BossRaidUI")) << reply;
    }
    void CloseRaid() { TapPath("BossRaidUI/BackBtn"); }
    BossRaidUI* Raid() { return Comp<BossRaidUI>("BossRaidUI"); }
    std::string Tickets(int held, int cap) { return platform::Format(Str("20433"), held, cap); }
    /// One day ahead of the clock: a season that runs.
    static constexpr const char* kRunning = "2026-12-29 10:00:00";
};

TEST_F(BossRaidScreenTest, DamageAndRanksShowAsTheirTablesSay) {
    struct Case {
        long long damage;
        int rank;
        const char* damageText;
        const char* rankText;
    };
    // Values up to 1,000 are written in full and larger ones are cut to a unit, not rounded: 1,001
    // becomes 1K and 99,999,999 becomes 99,999K. The rows sit on both sides of the changes to M at
    // 100 million and to B at 100 billion. Rank 0 means unranked and shows a dash.
    const Case cases[] = {
        {0, 0, "0", "-"},
        {1'000, 7, "1,000", "7"},
        {1'001, 0, "1K", "-"},
        {99'999'999, 12, "99,999K", "12"},
        {100'000'000, 0, "100M", "-"},
        {99'999'999'999, 0, "99,999M", "-"},
        {100'000'000'000, 0, "100B", "-"},
        {123'456'789'012'345, 1, "123,456B", "1"},
    };
    for (const Case& c : cases) {
        OpenRaid(RaidReply(c.damage, c.rank, kBoss, kRunning));
        EXPECT_EQ(TextOf("BossRaidUI/Info/DamageText"), c.damageText) << c.damage;
        EXPECT_EQ(TextOf("BossRaidUI/Info/RankText"), c.rankText) << c.damage;
        // The scripted reply has no guild rank, so the dash is expected whatever the player's own
        // rank is.
        EXPECT_EQ(TextOf("BossRaidUI/Info/GuildRankText"), "-") << c.damage;
        EXPECT_EQ(TextOf("BossRaidUI/Boss/LevelText"), "3");
        // The name's string code is the boss code without its last digit: 101601 gives 10160.
        EXPECT_EQ(TextOf("BossRaidUI/Boss/NameText"), Str("10160"));
        EXPECT_EQ(SpriteOf("BossRaidUI/Boss/Elemental"), "Sprites/CharacterInfo/Elemental_Fire");
        CloseRaid();
        EXPECT_TRUE(Shown("BottomUI"));
    }
}

TEST_F(BossRaidScreenTest, TheTicketCapCountsOnlyABonusThatRunsNow) {
    struct Case {
        const char* name;
        std::vector<BonusEvent> bonuses;
        const char* badge;  // nullptr: no badge
        int cap;
    };
    // The cap is 3 plus the value of the running bonus of mode 8. A percent bonus changes only the
    // badge: value 2 shows "+2%" but still adds two whole tickets, for a cap of 5. The start
    // second itself counts as running. In the last case the row worth 9 begins in January, so the
    // row worth 6 is the last running one and the cap is 9.
    const Case cases[] = {
        {"no bonus list", {}, nullptr, 3},
        {"flat bonus", {Bonus(8, 2, 1, "2026-12-01 00:00:00", "2026-12-31 00:00:00")}, "+2", 5},
        {"percent bonus", {Bonus(8, 2, 2, "2026-12-01 00:00:00", "2026-12-31 00:00:00")}, "+2%", 5},
        {"ends in a second",
         {Bonus(8, 1, 1, "2026-12-01 00:00:00", "2026-12-28 10:00:01")},
         "+1",
         4},
        {"ended a second ago",
         {Bonus(8, 2, 1, "2026-12-01 00:00:00", "2026-12-28 09:59:59")},
         nullptr,
         3},
        {"starts in a second",
         {Bonus(8, 2, 1, "2026-12-28 10:00:01", "2026-12-31 00:00:00")},
         nullptr,
         3},
        {"starts at this second",
         {Bonus(8, 4, 1, "2026-12-28 10:00:00", "2026-12-31 00:00:00")},
         "+4",
         7},
        {"another mode",
         {Bonus(9, 2, 1, "2026-12-01 00:00:00", "2026-12-31 00:00:00")},
         nullptr,
         3},
        {"the last running row wins",
         {Bonus(8, 2, 1, "2026-12-01 00:00:00", "2026-12-31 00:00:00"),
          Bonus(8, 6, 1, "2026-12-01 00:00:00", "2026-12-31 00:00:00"),
          Bonus(8, 9, 1, "2027-01-01 00:00:00", "2027-01-31 00:00:00")},
         "+6",
         9},
    };
    // The held count stays at 2 throughout, below even the cap without a bonus, so the text can
    // differ between cases only in its cap.
    data_->_moneyData->raid_ticket = 2;
    for (const Case& c : cases) {
        // An empty case removes the bonus data itself instead of storing an empty list, so the
        // screen also has to open with no data there.
        if (c.bonuses.empty())
            data_->SetCurrentBonusEventData(std::nullopt);
        else
            SetBonuses(c.bonuses);
        // The clock stands at kNow for each reading: the stepped frames must not move it on.
        data_->SetServerTime(kNow);
        OpenRaid(RaidReply(0, 0, kBoss, kRunning));
        EXPECT_EQ(TextOf("BossRaidUI/StartBtn/TicketText"), Tickets(2, c.cap)) << c.name;
        EXPECT_EQ(Shown("BossRaidUI/Bonus"), c.badge != nullptr) << c.name;
        if (c.badge) {
            EXPECT_EQ(TextOf("BossRaidUI/Bonus/Text"), c.badge) << c.name;
        }
        CloseRaid();
    }
}

TEST_F(BossRaidScreenTest, RewardSlotsTakeTheBossRowsRewardsInTheirOrder) {
    struct Case {
        const char* name;
        int gold, gem, item;
        std::vector<int> shown;  // item codes of slot 1 and slot 2, as far as shown
        glm::vec2 first;
    };
    // Gold goes first and shows as item 2010006; jewels show as 2020007. With gold, jewels and an
    // item there are three rewards for two slots, and the jewels are dropped. The first slot
    // stands at x -28 when a second one is shown beside it, and at 15 otherwise.
    const Case cases[] = {
        {"all three: the item wins slot 2", 8000, 30, 2050001, {2010006, 2050001}, {-28, -19}},
        {"gold and an item", 5000, 0, 2050001, {2010006, 2050001}, {-28, -19}},
        {"jewels only", 0, 40, 0, {2020007}, {15, -19}},
        {"nothing", 0, 0, 0, {}, {15, -19}},
        {"an item the table lacks is left out", 0, 40, 999999, {2020007}, {15, -19}},
    };
    for (const Case& c : cases) {
        // The last row of a boss is the one shown.
        auto table = std::make_shared<BossRewardData>(*GameBalance::bossRewardData);
        // Each case copies the table left by the case before and appends one more row, so rows for
        // this boss pile up. The checks hold because the newest row is the one that counts.
        BossReward row;
        row.bossId = kBoss;
        row.addGold = c.gold;
        row.addGem = c.gem;
        row.rewardItem = c.item;
        // The count is set in every case, even where there is no item, so a count of 1,500 must
        // not make a slot appear by itself.
        row.itemCount = 1500;
        table->bossReward.push_back(row);
        GameBalance::bossRewardData = table;
        OpenRaid(RaidReply(0, 0, kBoss, kRunning));
        const char* slots[] = {"BossRaidUI/Rewards/Reward_1", "BossRaidUI/Rewards/Reward_2"};
        for (std::size_t i = 0; i < 2; ++i) {
            // A slot past the end of the expected list must be hidden, which also catches a slot
            // left over from the previous opening.
            const bool shown = i < c.shown.size();
            EXPECT_EQ(Shown(slots[i]), shown) << c.name << " slot " << i + 1;
            if (shown) {
                EXPECT_EQ(Comp<GeneralRewardItem>(slots[i])->_itemData.itemIndex, c.shown[i])
                    << c.name;
            }
        }
        EXPECT_EQ(PlaceOf(slots[0]), c.first) << c.name;
        if (c.shown.size() == 2) {
            EXPECT_EQ(PlaceOf(slots[1]), glm::vec2(56, -19)) << c.name;
            EXPECT_EQ(TextOf(std::string(slots[1]) + "/Count"), c.item ? "1,500" : "") << c.name;
        }
        CloseRaid();
    }
}

TEST_F(BossRaidScreenTest, TheSeasonCountsDownEveryFiveSecondsAndClosesAtItsEnd) {
    // 1 day, 2 hours, 3 minutes and 59 seconds left: seconds are not shown.
    OpenRaid(RaidReply(0, 0, kBoss, "2026-12-29 12:03:59"));
    // From 10:00:00 on the 28th to 12:03:59 on the 29th is 1d 2h 3m 59s. The spare 59 seconds also
    // keep the minute from changing while the opening frames run.
    EXPECT_EQ(TextOf("BossRaidUI/Time/Text"), "1d 2h 3m");
    EXPECT_TRUE(Enabled("BossRaidUI/StartBtn"));
    EXPECT_TRUE(Enabled("BossRaidUI/RankBtn"));
    EXPECT_EQ(SpriteOf("BossRaidUI/StartBtn"), "Sprites/AdventureUI/BossRaid_BattleButton");
    EXPECT_EQ(SpriteOf("BossRaidUI/RankBtn"), "Sprites/Common/Post_BlueButton");
    CloseRaid();

    // Four seconds left: still open; the step five seconds later finds the end passed.
    data_->SetServerTime(kNow);
    OpenRaid(RaidReply(0, 0, kBoss, "2026-12-28 10:00:04"));
    // The text already reads zero with seconds left, so it cannot tell whether the season is open;
    // the buttons can.
    EXPECT_EQ(TextOf("BossRaidUI/Time/Text"), "0d 0h 0m");
    EXPECT_TRUE(Enabled("BossRaidUI/StartBtn"));
    // Sixteen frames of a quarter second bring the clock to the end, yet the buttons keep their
    // state until the countdown's next step.
    Wait(4.0);
    EXPECT_TRUE(Enabled("BossRaidUI/StartBtn")) << "the countdown steps every 5 seconds";
    // Six more frames make 5.5 seconds since the opening, enough to pass the five second step
    // whatever the opening frames added.
    Wait(1.5);
    EXPECT_FALSE(Enabled("BossRaidUI/StartBtn"));
    EXPECT_FALSE(Enabled("BossRaidUI/RankBtn"));
    EXPECT_EQ(SpriteOf("BossRaidUI/StartBtn"), "Sprites/AdventureUI/BossRaid_BattleButtonDisable");
    EXPECT_EQ(SpriteOf("BossRaidUI/RankBtn"), "Sprites/Common/DisableButton");
    CloseRaid();

    // No season, or an end that is no date: both closed, the screen still opens.
    for (const char* end : {"", "soon"}) {
        OpenRaid(RaidReply(0, 0, kBoss, end));
        EXPECT_EQ(TextOf("BossRaidUI/Time/Text"), "0d 0h 0m") << end;
        EXPECT_FALSE(Enabled("BossRaidUI/StartBtn")) << end;
        EXPECT_FALSE(Enabled("BossRaidUI/RankBtn")) << end;
        CloseRaid();
    }
}

TEST_F(BossRaidScreenTest, TheLastBossOfItsGroupCannotBeStartedButStillRanks) {
    // The season is still running here, so the closed start button comes from the boss alone, and
    // the ranking button, which follows the season, stays open.
    OpenRaid(RaidReply(0, 0, kLastBoss, kRunning));
    EXPECT_FALSE(Enabled("BossRaidUI/StartBtn"));
    EXPECT_EQ(TextOf("BossRaidUI/StartBtn/Text"), Str("20500"));
    EXPECT_EQ(SpriteOf("BossRaidUI/StartBtn"), "Sprites/AdventureUI/BossRaid_BattleButtonDisable");
    EXPECT_TRUE(Enabled("BossRaidUI/RankBtn"));
    CloseRaid();
    // The next boss gets the start label back.
    OpenRaid(RaidReply(0, 0, kBoss, kRunning));
    EXPECT_TRUE(Enabled("BossRaidUI/StartBtn"));
    EXPECT_EQ(TextOf("BossRaidUI/StartBtn/Text"), Str("20431"));
}

TEST_F(BossRaidScreenTest, OnlyATicketCheckOfExactlyOneStartsTheRaidAndSpendsOneTicket) {
    struct Case {
        const char* name;
        int tickets;
        std::optional<std::string> reply;  // nothing sent when the case has no tickets
        bool starts;
    };
    // The answer has to be exactly "1": a leading blank is enough to refuse it. An empty reply
    // stands for a failed transfer when there are tickets, and for no scripted reply at all when
    // there are none.
    const Case cases[] = {
        {"no ticket: nothing sent", 0, std::nullopt, false},
        {"refused", 2, std::string("0"), false},
        {"one with blanks", 2, std::string(" 1"), false},
        {"failed transfer", 2, std::nullopt, false},
        {"granted", 2, std::string("1"), true},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh lobby, because a granted ticket leaves for the battle and
        // changes the mode and the ticket count that the next case would read.
        Restart();
        SetUp();
        data_->_moneyData->raid_ticket = c.tickets;
        OpenRaid(RaidReply(0, 0, kBoss, kRunning));
        if (c.tickets > 0)
            Reply("raid/ticket/77", c.reply);
        TapPath("BossRaidUI/StartBtn");
        H().StepFrames(2);
        EXPECT_EQ(SentCount("raid/ticket/77"), c.tickets > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(LeftForBattle(), c.starts) << c.name;
        if (c.starts) {
            // A granted start has to leave the battle its mode, the raid deck and the boss from
            // the raid reply, and take one ticket: 2 held becomes 1.
            EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::BossRaid);
            EXPECT_EQ(PickingManager::GetInstance()->CurrentDeckIndex,
                      static_cast<int>(ZUG::eDeckIndex::Raid));
            EXPECT_EQ(data_->RaidTicket(), 1);
            ASSERT_TRUE(PickingManager::GetInstance()->CurrentBossInfo);
            EXPECT_EQ(PickingManager::GetInstance()->CurrentBossInfo->bossCount, kBoss);
        } else {
            // Having no ticket, a refusal and a failed transfer give the same notice, and they
            // leave the tickets and the mode as they were.
            EXPECT_EQ(Notice(), Str("20246")) << c.name;
            EXPECT_EQ(data_->RaidTicket(), c.tickets) << c.name;
            EXPECT_EQ(ModeManager::GetInstance()->ModeType, ZUG::eIngameModeType::Non) << c.name;
        }
    }
}

TEST_F(BossRaidScreenTest, OneTapSendsOneTicketCheckUntilItIsAnsweredAndAgainAfterARefusal) {
    data_->_moneyData->raid_ticket = 3;
    OpenRaid(RaidReply(0, 0, kBoss, kRunning));
    // No reply is scripted for the ticket check, so the request stays open until AnswerHeld
    // answers it, and the second tap falls into that gap.
    TapPath("BossRaidUI/StartBtn");
    TapPath("BossRaidUI/StartBtn");
    EXPECT_EQ(SentCount("raid/ticket/77"), 1) << "the second tap waits for the first answer";
    ASSERT_TRUE(AnswerHeld("raid/ticket/77", "0"));
    EXPECT_EQ(Notice(), Str("20246"));
    CloseNotice();
    H().StepFrames(1);
    TapPath("BossRaidUI/StartBtn");
    // The count covers the whole test, so 2 means that the third tap sent exactly one new request.
    EXPECT_EQ(SentCount("raid/ticket/77"), 2) << "a refusal frees the button";
}

TEST_F(BossRaidScreenTest, TheModelCarriesItsEffectsAndTheRankPanelFreezesThem) {
    OpenRaid(RaidReply(0, 0, kBoss, kRunning));
    BossRaidUI* raid = Raid();
    // The checks below reach through this model, so a missing one has to end the test here.
    ASSERT_TRUE(raid->_model);
    EXPECT_TRUE(Shown("BossRaidUI/ModelCamera"));
    EXPECT_EQ(raid->_model->GetTransform()->LocalScale(), glm::vec3(0.2f));
    ASSERT_EQ(raid->_bossEffects.size(), 2u);
    EXPECT_EQ(raid->_bossEffects[1]->GetTransform()->LocalPosition(), glm::vec3(0, 6.5f, 4));
    EXPECT_EQ(raid->_bossEffects[1]->GetTransform()->LocalScale(), glm::vec3(0.4f));
    ASSERT_TRUE(raid->_modelAnim);

    TapPath("BossRaidUI/RankBtn");
    EXPECT_TRUE(Shown("BossRaidUI/BossRaidRankUI"));
    // The panel pauses the model by setting its animation speed to 0 and switching its effects
    // off; closing the panel has to undo both.
    EXPECT_EQ(raid->_modelAnim->speed, 0.0f);
    EXPECT_FALSE(raid->_bossEffects[0]->ActiveSelf());
    TapPath("BossRaidUI/BossRaidRankUI/ExitBtn");
    EXPECT_EQ(raid->_modelAnim->speed, 1.0f);
    EXPECT_TRUE(raid->_bossEffects[0]->ActiveSelf());

    // Hidden, the screen lets the model go; another boss brings its own effects only.
    CloseRaid();
    H().StepFrames(1);
    // The screen object itself survives being closed, which is why the pointer taken earlier can
    // still be read here.
    EXPECT_FALSE(raid->_model);
    EXPECT_FALSE(Shown("BossRaidUI/ModelCamera"));
    OpenRaid(RaidReply(0, 0, 101701, kRunning));
    // One effect, not three: the two of the boss before must be gone from the list, not just added
    // to.
    EXPECT_EQ(raid->_bossEffects.size(), 1u);
    EXPECT_EQ(SpriteOf("BossRaidUI/Boss/Elemental"), "Sprites/CharacterInfo/Elemental_Water");
}

TEST_F(BossRaidScreenTest, TheBackKeyClosesTheScreenAndGivesTheBarBack) {
    OpenRaid(RaidReply(0, 0, kBoss, kRunning));
    // The bottom bar is hidden while the raid screen is open, so its return below is a real
    // change.
    EXPECT_FALSE(Shown("BottomUI"));
    BackKey();
    EXPECT_FALSE(Shown("BossRaidUI"));
    EXPECT_TRUE(Shown("BottomUI"));
}

}  // namespace
