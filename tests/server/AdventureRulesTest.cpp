// The adventure family's rules over TLS with the client's routines and readers: raid tickets
// spent on the server and refilled at 03:00, raid results only for an entered battle, daily
// ladders climbed a stage a battle and started again each day, expeditions' squads, end times
// and rewards once.
#include <gtest/gtest.h>

#include "TlsRequestFixture.h"
#include "state/AdventureRequests.h"

namespace {

using servertest::kMorning;
using servertest::kReset;
using servertest::TlsRequestTest;

// Adds nothing to the fixture; the name only groups these tests.
class AdventureRulesTest : public TlsRequestTest {};

// A granted ticket check is itself the entry: it spends a ticket and opens one battle, and one
// result closes that battle. The steps depend on this order, because each expectation builds on
// the balances left by the one before.
TEST_F(AdventureRulesTest, RaidTicketsAreSpentOnEntryAndRefilledAtTheReset) {
    const auto usn = SignIn("raid");
    store_.now = kMorning;
    auto info =
        AdventureRequests::ReadRaidBossInfo(Reply(AdventureRequests::RequestGetRaidBossInfo{}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bossCount, 101601) << "season 2 meets the second boss";
    EXPECT_EQ(info->bossLevel, 1);
    EXPECT_EQ(info->endDate, "2027-11-30 23:59:59");
    // A result without an entered battle pays nothing.
    auto reward =
        AdventureRequests::ReadBossRaidReward(Reply(AdventureRequests::UpdateBossRaidResult{
            .bossLevel = 1, .totalDamage = 5000, .raidResult = 1}));
    // A refused result still reads as a reward record, with item code 0, so the refusal shows in
    // the fields and not in an empty optional.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->itemCode, 0);
    EXPECT_EQ(store_.Gold(usn), 1000);
    EXPECT_TRUE(AdventureRequests::ReadTicketGranted(
        Reply(AdventureRequests::RequestGetRaidTicketCheck{})));
    reward = AdventureRequests::ReadBossRaidReward(Reply(AdventureRequests::UpdateBossRaidResult{
        .bossLevel = 1, .totalDamage = 5000, .raidResult = 1}));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->itemCode, 2050001);
    EXPECT_EQ(store_.Gold(usn), 1000 + 8000);
    EXPECT_EQ(store_.Cash(usn), 100 + 30);
    // The user starts with 3 tickets: 3 - 1 for the entry + 1 from the reward = 3.
    EXPECT_EQ(reward->ticketCount, 3) << "one spent, one won";
    reward = AdventureRequests::ReadBossRaidReward(Reply(AdventureRequests::UpdateBossRaidResult{
        .bossLevel = 2, .totalDamage = 5000, .raidResult = 1}));
    EXPECT_EQ(store_.Gold(usn), 1000 + 8000) << "the entry was closed by its result";
    info = AdventureRequests::ReadRaidBossInfo(Reply(AdventureRequests::RequestGetRaidBossInfo{}));
    ASSERT_TRUE(info);
    // The second report also carried 5000 damage, but no battle was open for it. A total of 10000
    // here would mean it had been counted.
    EXPECT_EQ(info->damage, 5000);
    // The accepted win at level 1 raised the boss to level 2; the refused report for level 2 did
    // not raise it again.
    EXPECT_EQ(info->bossLevel, 2);
    EXPECT_EQ(info->rank, 1);
    // These three entries use up the 3 tickets left after the reward, so the fourth check must be
    // refused.
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(AdventureRequests::ReadTicketGranted(
            Reply(AdventureRequests::RequestGetRaidTicketCheck{})));
    }
    EXPECT_FALSE(AdventureRequests::ReadTicketGranted(
        Reply(AdventureRequests::RequestGetRaidTicketCheck{})));
    // One second before the reset the count is still 0, which pins the refill to the exact
    // boundary.
    store_.now = kReset - 1;
    EXPECT_FALSE(AdventureRequests::ReadTicketGranted(
        Reply(AdventureRequests::RequestGetRaidTicketCheck{})));
    store_.now = kReset;
    EXPECT_TRUE(AdventureRequests::ReadTicketGranted(
        Reply(AdventureRequests::RequestGetRaidTicketCheck{})));
    EXPECT_EQ(store_.Integer("SELECT raid_ticket FROM money WHERE usn = ?", usn), 2)
        << "refilled to three at 03:00, one spent";
}

// The cases run in order against one user, so gold and gems are running balances after each
// report, not amounts earned by it. Moving or inserting a case changes the expected values of
// those after it.
TEST_F(AdventureRulesTest, DailyLaddersAreClimbedOneStageABattleAndStartAgainEachDay) {
    const auto usn = SignIn("dungeon");
    store_.now = kMorning;
    struct Case {
        const char* name;
        AdventureRequests::UpdateClearedDailyStage report;
        std::size_t rewards;
        std::int64_t gold;
        std::int64_t gems;
    };
    // Only two cases pay: the gold ladder takes 1000 to 1560 and the gem ladder takes 100 to 110.
    // The defeat still returns one reward entry, so the entry count alone does not show that
    // something was paid.
    const Case cases[] = {
        {"a stage ahead of the ladder",
         {.modeNum = 5, .normal = 5, .battleResult = 1, .stage = 2},
         0,
         1000,
         100},
        {"the gold ladder's first stage",
         {.modeNum = 5, .normal = 9, .battleResult = 1, .stage = 1},
         1,
         1000 + 280 + 280,
         100},
        {"the same stage again",
         {.modeNum = 5, .normal = 5, .battleResult = 1, .stage = 1},
         0,
         1560,
         100},
        {"a defeat pays nothing",
         {.modeNum = 5, .normal = 5, .battleResult = 0, .stage = 2},
         1,
         1560,
         100},
        {"the gem ladder",
         {.modeNum = 6, .normal = 0, .battleResult = 1, .stage = 1},
         1,
         1560,
         110},
        {"a mode that is no dungeon",
         {.modeNum = 1, .normal = 5, .battleResult = 1, .stage = 1},
         0,
         1560,
         110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reward = AdventureRequests::ReadDailyDungeonReward(Reply(c.report));
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->reward.size(), c.rewards);
        EXPECT_EQ(store_.Gold(usn), c.gold);
        EXPECT_EQ(store_.Cash(usn), c.gems);
    }
    // The video doubles the report's gold once, never more than it.
    EXPECT_EQ(Reply(AdventureRequests::UpdateADResult_DailyDungeon{
                  .totalReward = 999999, .isSawAD = 1, .modeNum = 5, .stage = 1}),
              "1");
    // The claimed total of 999999 is ignored. The stage paid 280 + 280 = 560, so the video adds
    // another 560 and the balance becomes 2120.
    EXPECT_EQ(store_.Gold(usn), 1560 + 560);
    EXPECT_EQ(Reply(AdventureRequests::UpdateADResult_DailyDungeon{
                  .totalReward = 560, .isSawAD = 1, .modeNum = 5, .stage = 1}),
              "0");
    auto info =
        AdventureRequests::ReadDailyInfo(Reply(AdventureRequests::RequestGetDailyBattleInfo{}));
    ASSERT_TRUE(info);
    // The field holds the stage to fight next: stage 1 was cleared, and the defeat at stage 2 left
    // the ladder there.
    EXPECT_EQ(info->gold_battle, 2);
    EXPECT_EQ(info->gem_battle, 2);
    EXPECT_EQ(info->event_max_stage, 3);
    // Moving the clock is enough to restart the ladder; no other request is needed between the two
    // reads.
    store_.now = kReset;
    info = AdventureRequests::ReadDailyInfo(Reply(AdventureRequests::RequestGetDailyBattleInfo{}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->gold_battle, 1);
}

TEST_F(AdventureRulesTest, AnExpeditionRunsItsSquadUntilItsEndAndPaysOnce) {
    const auto usn = SignIn("expedition");
    store_.now = kMorning;
    // Returns the raw answer, "1" for started and "0" for refused. The hero rate is the same in
    // each call, so only the slot and the squad text decide the outcome.
    const auto start = [&](int idx, const char* squad) {
        return Reply(AdventureRequests::UpdateExpeditionStart{
            .expeditionIdx = idx, .heroRate = 250, .heroSquad = squad});
    };
    EXPECT_EQ(start(1, "[200101]"), "0") << "the slot is locked";
    const auto bought = AdventureRequests::ReadExpeditionPurchase(
        Reply(AdventureRequests::UpdateExpeditionPurchase{.expeditionIdx = 1}));
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->expedition_idx_1, 1);
    // The slot costs the whole starting balance of 1000. The zero left here matters again when the
    // reward is counted at the end.
    EXPECT_EQ(store_.Gold(usn), 0) << "the slot's gold price";
    // One gem short of the price, to show that a refused purchase leaves both the slot and the
    // gems as they were.
    store_.SetMoney(usn, "cash", 9);
    EXPECT_EQ(AdventureRequests::ReadExpeditionPurchase(
                  Reply(AdventureRequests::UpdateExpeditionPurchase{.expeditionIdx = 2}))
                  ->expedition_idx_2,
              0)
        << "slot 2 costs 10 gems";
    EXPECT_EQ(store_.Cash(usn), 9);
    // Slot 1 is open from here on, so each refusal below comes from the squad itself. None of them
    // may occupy the slot, or the valid start after them would fail.
    EXPECT_EQ(start(1, "[200201]"), "0") << "a hero the player does not own";
    EXPECT_EQ(start(1, "[200101, 200101]"), "0") << "a hero twice";
    EXPECT_EQ(start(1, "not a squad"), "0");
    EXPECT_EQ(start(1, "[200101]"), "1");
    EXPECT_EQ(start(1, "[200101]"), "0") << "running";
    const auto info =
        AdventureRequests::ReadExpeditionInfo(Reply(AdventureRequests::RequestGetExpeditionInfo{}));
    ASSERT_TRUE(info && info->userInfo.size() == 1u && info->userDeck.size() == 1u);
    EXPECT_EQ(info->userInfo[0].expire_date, "2027-01-15 09:00:00");
    EXPECT_EQ(info->userDeck[0].current_expedition_idx, 1);
    EXPECT_FALSE(AdventureRequests::ReadBadgeShown(
        Reply(AdventureRequests::RequestGetExpeditionCompleteCheck{})));
    // Claiming too early gives a readable but empty list. It must not end the expedition either,
    // since the same slot pays out an hour later.
    auto rewards = AdventureRequests::ReadExpeditionComplete(
        Reply(AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = 1}));
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(rewards->rewards.empty()) << "before its end";
    store_.now = kMorning + 3600;
    EXPECT_TRUE(AdventureRequests::ReadBadgeShown(
        Reply(AdventureRequests::RequestGetExpeditionCompleteCheck{})));
    rewards = AdventureRequests::ReadExpeditionComplete(
        Reply(AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = 1}));
    ASSERT_TRUE(rewards && !rewards->rewards.empty());
    EXPECT_EQ(rewards->rewards[0].rewardItemCode, 202005) << "the sure reward";
    // Gold was 0 after the slot was bought, so the balance equals the first reward's count
    // exactly. A second gold reward in the list would break this.
    EXPECT_EQ(store_.Gold(usn), rewards->rewards[0].rewardItemCount);
    rewards = AdventureRequests::ReadExpeditionComplete(
        Reply(AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = 1}));
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(rewards->rewards.empty()) << "once";
}

}  // namespace
