// The arena and ranking families over TLS with the client's routines and readers: match lists
// from stored defences and the sample rivals, tickets spent at a battle's start, the score rule
// applied once per match (the rival's mirrored report changes nothing), records and revenge,
// rankings with their tie order, seasons, the season reward once and the hall of fame.
#include <gtest/gtest.h>

#include "TlsRequestFixture.h"
#include "state/ArenaRequests.h"
#include "state/RankRequests.h"

namespace {

using servertest::kMorning;
using servertest::kReset;
using servertest::TlsRequestTest;

constexpr int kSample = 2000000001;  // score 980

// The helpers send requests as the current user, which is the last one signed in until ActAs
// switches to another. Tests therefore sign in the attacker last or call ActAs before using them.
class ArenaRulesTest : public TlsRequestTest {
protected:
    // Places the user's first units in the arena's defence deck.
    void Defend(std::int64_t usn) {
        // Writes the deck straight to the store. Units with codes of 200000 and above stay out of
        // it, and the remainder by 10 keeps each position between 0 and 9 for non-negative
        // indexes.
        store_.Db().Query(
            "UPDATE units SET pos3 = army_idx % 10 WHERE usn = ? AND char_code < 200000", {usn});
    }
    // Returns the match index that Score needs, or 0 when no match was started, as when the
    // tickets have run out. The two scores are only what the client reports: the default of 1000
    // is sent even against the sample, whose 980 is what counts.
    int Start(int rival, int myScore = 1000, int rivalScore = 1000) {
        return ArenaRequests::ReadMatchIndex(
                   Reply(ArenaRequests::UpdateMatchStart{
                       .rivalUsn = rival, .myScore = myScore, .rivalScore = rivalScore}))
            .value_or(0);
    }
    // Reports a win as 1.0 and a defeat as 0.0, and returns the change in score. An unreadable
    // answer gives -999, which cannot be mistaken for a real change in these tests.
    int Score(int rival, int idx, float result) {
        const auto answer = ArenaRequests::ReadBattleResult(Reply(ArenaRequests::UpdatePvpPoint{
            .rivalUsn = rival, .battleResult = result, .pvpIdx = idx}));
        return answer ? answer->scoreGap : -999;
    }
};

TEST_F(ArenaRulesTest, MatchListsComeFromStoredDefencesAndTheSampleRivals) {
    store_.now = kMorning;
    const auto defender = SignIn("defender");
    Defend(defender);
    SignIn("attacker");
    // The attacker asks, being the last to sign in, and does not appear in its own list. Stored
    // players come before the samples.
    const auto list = ArenaRequests::ReadMatchList(Reply(ArenaRequests::RequestGetPvPUserList{}));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->_rivals.size(), 4u) << "one player and the three samples";
    EXPECT_EQ(list->_rivals[0].usn, defender);
    EXPECT_EQ(list->_rivals[1].usn, kSample);
    const auto deck = ArenaRequests::ReadRivalDeck(
        Reply(ArenaRequests::RequestReceivePvPRivalDeck{.rivalUsn = static_cast<int>(defender)}));
    ASSERT_TRUE(deck);
    EXPECT_FALSE(deck->RivalDecks.empty());
    const auto sample = ArenaRequests::ReadHeroRivalDeck(
        Reply(ArenaRequests::RequestReceiveHeroPvPRivalDeck{.rivalUsn = kSample}));
    ASSERT_TRUE(sample && sample->deck.size() == 1u);
    // Run is used here because the test needs the HTTP status and not a parsed answer.
    EXPECT_EQ(Run(ArenaRequests::RequestReceivePvPRivalDeck::declaration,
                  ArenaRequests::RequestReceivePvPRivalDeck{.rivalUsn = 424242})
                  .status,
              404)
        << "a rival the store does not hold";
}

TEST_F(ArenaRulesTest, EachMatchIsScoredOnceByTheRuleAndTicketsAreSpentAtItsStart) {
    store_.now = kMorning;
    const auto defender = SignIn("b");
    const auto attacker = SignIn("a");
    // Against the sample (980): expected 0.5288, a win moves 1000 to 1015; the sample stays.
    const int first = Start(kSample);
    ASSERT_GT(first, 0);
    // The numbers fit a factor of 32: 32 * (1 - 0.5288) = 15.08, rounded to 15.
    EXPECT_EQ(Score(kSample, first, 1.0f), 15);
    // The match index makes the report repeatable. Scoring it again from 1015 would give about 14,
    // so the same 15 shows that the stored result was returned.
    EXPECT_EQ(Score(kSample, first, 1.0f), 15) << "answered again, not scored again";
    // The mirrored report of the rival names the rival's path: it changes nothing.
    Reply(ArenaRequests::UpdaterivalPvpPoint{
        .rivalUsn = kSample, .battleResult = 0.0f, .pvpIdx = first});
    // Against a player of 1000 from 1015: expected 0.5216, a defeat moves -17, the defender +17.
    const int second = Start(static_cast<int>(defender));
    // 32 * 0.5216 = 16.69, rounded to 17. The attacker's 1015 comes from the first match, not from
    // the myScore of 1000 sent at the start.
    EXPECT_EQ(Score(static_cast<int>(defender), second, 0.0f), -17);
    ActAs(defender);
    // The defender reports the same index with its own outcome and reads its side of the stored
    // change. Its score is 1000 + 17 = 1017, with the 17 applied once.
    EXPECT_EQ(
        ArenaRequests::ReadBattleResult(
            Reply(ArenaRequests::UpdatePvpPoint{
                .rivalUsn = static_cast<int>(attacker), .battleResult = 1.0f, .pvpIdx = second}))
            ->scoreGap,
        17)
        << "the defender's view of the same match";
    const auto season =
        ArenaRequests::ReadCurrentSeason(Reply(ArenaRequests::RequestGetCurrentArenaSeason{}));
    ASSERT_TRUE(season);
    EXPECT_EQ(season->pvpSeasonNum, 2);
    EXPECT_EQ(season->pvpScore, 1017);
    ActAs(attacker);
    EXPECT_EQ(ArenaRequests::ReadCurrentSeason(Reply(ArenaRequests::RequestGetCurrentArenaSeason{}))
                  ->pvpScore,
              998);
    // Five tickets a day: two spent, three more, then none.
    for (int n = 0; n < 3; ++n) {
        // Unlike the raid check, this one only asks. The ticket goes when the match starts; if the
        // check spent one too, the loop would run out before its third start.
        EXPECT_TRUE(
            ArenaRequests::ReadTicketGranted(Reply(ArenaRequests::RequestGetMatchTicketCheck{})));
        EXPECT_GT(Start(kSample), 0);
    }
    EXPECT_FALSE(
        ArenaRequests::ReadTicketGranted(Reply(ArenaRequests::RequestGetMatchTicketCheck{})));
    EXPECT_EQ(Start(kSample), 0);
}

TEST_F(ArenaRulesTest, ABattlePaysItsKillsOnceAndALostDefenceMayBeAvengedOnce) {
    store_.now = kMorning;
    const auto defender = SignIn("avenger");
    const auto attacker = SignIn("raider");
    const int idx = Start(static_cast<int>(defender));
    Score(static_cast<int>(defender), idx, 1.0f);
    // Ten units pay 100 gold each. The request names no match, so the server must remember that
    // this battle has been paid, and the repeat gives 0.
    EXPECT_EQ(ArenaRequests::ReadReward(Reply(ArenaRequests::UpdatePvpReward{.unit = 10})), 1000);
    EXPECT_EQ(ArenaRequests::ReadReward(Reply(ArenaRequests::UpdatePvpReward{.unit = 10})), 0);
    EXPECT_EQ(store_.Gold(attacker), 1000 + 1000);
    ActAs(defender);
    auto record = ArenaRequests::ReadRecordList(Reply(ArenaRequests::RequestGetPvPRecordList{}));
    ASSERT_TRUE(record && record->_rivals.size() == 1u);
    // The list is told from the reader's side: the raider's attack is a defence for this user, and
    // only because it was lost may it be avenged.
    EXPECT_EQ(record->_rivals[0].isAttack, 0);
    EXPECT_EQ(record->_rivals[0].isAbleRevenge, 1);
    EXPECT_EQ(record->_rivals[0].rivalUsn, attacker);
    EXPECT_EQ(Reply(ArenaRequests::UpdateMatchRevenge{._battleIdx = idx,
                                                      .rivalUsn = static_cast<int>(attacker)}),
              "1");
    EXPECT_EQ(Reply(ArenaRequests::UpdateMatchRevenge{._battleIdx = idx,
                                                      .rivalUsn = static_cast<int>(attacker)}),
              "0");
    // Revenge clears the flag but keeps the record, so the list still has one entry.
    record = ArenaRequests::ReadRecordList(Reply(ArenaRequests::RequestGetPvPRecordList{}));
    ASSERT_TRUE(record && record->_rivals.size() == 1u);
    EXPECT_EQ(record->_rivals[0].isAbleRevenge, 0);
}

TEST_F(ArenaRulesTest, TheHeroArenaScoresItsOwnReportAndNotTheMirroredOne) {
    store_.now = kMorning;
    const auto defender = SignIn("hero b");
    const auto attacker = SignIn("hero a");
    EXPECT_EQ(Reply(ArenaRequests::UpdateHeroMatchStart{.rivalUsn = static_cast<int>(defender)}),
              "1");
    // The request is the user's own when userNumber names the sender. Both start at 1000, so the
    // expected result is 0.5 and a win moves 32 * 0.5 = 16. Four units pay 400 gold.
    const auto own = ArenaRequests::ReadHeroBattleResult(
        Reply(ArenaRequests::UpdateHeroMatch{.rivalUsn = static_cast<int>(defender),
                                             .userNumber = std::to_string(attacker),
                                             .battleResult = 1.0f,
                                             .unit = 4}));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->scoreGap, 16);
    EXPECT_EQ(own->reward, 400);
    // The mirrored report goes to the rival's path with the rival's outcome: nothing more.
    Reply(ArenaRequests::UpdateHeroMatch{.rivalUsn = static_cast<int>(attacker),
                                         .userNumber = std::to_string(defender),
                                         .battleResult = 0.0f});
    // Both scores are read from the store under ladder 2, the hero arena's. 984 and 1016 are one
    // match's change; the mirrored report, still sent by the attacker, would have moved them
    // further had it been scored.
    EXPECT_EQ(
        store_.Integer("SELECT score FROM arena_scores WHERE usn = ? AND ladder = 2", defender),
        984);
    EXPECT_EQ(
        store_.Integer("SELECT score FROM arena_scores WHERE usn = ? AND ladder = 2", attacker),
        1016);
    EXPECT_EQ(store_.Gold(attacker), 1000 + 400);
}

TEST_F(ArenaRulesTest, RankingsOrderByScoreThenWhoReachedItFirst) {
    store_.now = kMorning;
    const auto first = SignIn("first");
    const auto second = SignIn("second");
    const auto third = SignIn("third");
    // first and third tie at 1015; first got there earlier.
    ActAs(first);
    // Start runs first, as an argument, and its index goes into Score. The sample stays at 980, so
    // each winner goes from 1000 to the same 1015.
    Score(kSample, Start(kSample), 1.0f);
    // The clock has to move between the two wins, or the tie would have no earlier score to decide
    // it.
    store_.now += 60;
    ActAs(third);
    Score(kSample, Start(kSample), 1.0f);
    ActAs(second);
    Score(kSample, Start(kSample), 0.0f);
    const auto ranking =
        RankRequests::ReadArenaRanking(Reply(RankRequests::RequestGetPvpRankList{}));
    // Only the three players are ranked; the sample they fought is not.
    ASSERT_TRUE(ranking && ranking->all.size() == 3u);
    EXPECT_EQ(ranking->all[0].usn, first);
    EXPECT_EQ(ranking->all[1].usn, third);
    EXPECT_EQ(ranking->all[2].usn, second);
    EXPECT_EQ(ranking->all[2].rank, 3);
    // Here allRank is the number of ranked players, 3, although this entry is in first place.
    EXPECT_EQ(ranking->all[0].allRank, 3);
    ASSERT_TRUE(ranking->user);
    // The user part describes whoever asks, and second was the last user switched to.
    EXPECT_EQ(ranking->user->usn, second);
    EXPECT_EQ(ranking->user->rank, 3);
    EXPECT_EQ(ranking->season, 2);
}

TEST_F(ArenaRulesTest, AnEndedSeasonPaysItsRewardOnceAndEntersTheHallOfFame) {
    store_.now = kMorning;
    const auto player = SignIn("veteran");
    const auto newcomer = SignIn("newcomer");
    // The player fought in season 1 (ended with November 2026): 1300 points, silver... gold tier.
    store_.Db().Query(
        "INSERT INTO arena_scores (usn, ladder, season, score, played, updated_at) VALUES (?, 1, "
        "1, 1300, 4, 0)",
        {player});
    // The newcomer signed in last, so this claim is the newcomer's. Having no season 1 score gives
    // an empty but readable claim and no money.
    auto claim =
        ArenaRequests::ReadSeasonRewardClaim(Reply(ArenaRequests::RequestGetMatchReward{}));
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->tier.empty() && claim->rank.empty()) << "the newcomer did not play it";
    EXPECT_EQ(store_.Gold(newcomer), 1000);
    ActAs(player);
    claim = ArenaRequests::ReadSeasonRewardClaim(Reply(ArenaRequests::RequestGetMatchReward{}));
    ASSERT_TRUE(claim && claim->tier.size() == 2u && claim->rank.size() == 1u);
    // Gold tier (3): the row's 5000 gold and 50 gems three times; rank 1: its gems five times.
    EXPECT_EQ(store_.Gold(player), 1000 + 15000);
    // 50 gems * 3 for the tier and 50 * 5 for the rank give 150 + 250 on top of the starting 100.
    EXPECT_EQ(store_.Cash(player), 100 + 150 + 250);
    claim = ArenaRequests::ReadSeasonRewardClaim(Reply(ArenaRequests::RequestGetMatchReward{}));
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->tier.empty()) << "once";
    // Only the ended season 1 is listed, not the running season 2, and its single user is the one
    // with a stored score for it.
    const auto fame = RankRequests::ReadHallOfFame(Reply(RankRequests::RequestGetHallofFame{}));
    ASSERT_TRUE(fame && fame->data.size() == 1u);
    EXPECT_EQ(fame->data[0].season, 1);
    ASSERT_EQ(fame->data[0].users.size(), 1u);
    EXPECT_EQ(fame->data[0].users[0].usn, player);
}

}  // namespace
