// The ranking model records: client-side ordering and numbering, the opponent list and the deck
// an opponent carries as text.

#include "platform/JsonRecord.h"
#include "state/GameRank.h"
#include "state/GameRankGamebase.h"
#include "state/PvPList.h"
#include "state/PvPUser.h"
#include "state/UserRankingData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reduces the rows to their ids, so that an order can be compared as one list.
std::vector<int> Usns(const std::vector<UserRanking>& rows) {
    std::vector<int> out;
    for (const UserRanking& row : rows) {
        out.push_back(row.usn);
    }
    return out;
}

// Leaves rank alone, so the ranks checked later are those that UserRankingData assigned.
UserRanking RankRow(int usn, int score, int preRank) {
    UserRanking row;
    row.usn = usn;
    row.score = score;
    row.preRank = preRank;
    row.nickname = "u" + std::to_string(usn);
    return row;
}

TEST(RankingModelTest, AClientRankingIsOrderedStablyNumberedFromOneAndFindsTheOwnRow) {
    UserRankingList list;
    list.all = {RankRow(1, 50, 3), RankRow(2, 80, 1), RankRow(3, 50, 2), RankRow(4, 80, 3)};
    // The own row is found by usn alone. Its score of 0 is not used: the row returned is the one
    // from the list.
    list.user = RankRow(3, 0, 0);
    UserRankingData data;
    data.SetUserRankInfo(list);
    // Highest score first, ties in reply order: the two rows with 80 (2, 4) come before the two
    // with 50 (1, 3), which puts the own row, 3, at rank 4.
    EXPECT_EQ(Usns(data.GetUserRankingList()), (std::vector<int>{2, 4, 1, 3}));
    for (std::size_t i = 0; i < data.GetUserRankingList().size(); ++i) {
        EXPECT_EQ(data.GetUserRankingList()[i].rank, static_cast<int>(i) + 1);
    }
    ASSERT_TRUE(data.GetMyRanking());
    EXPECT_EQ(data.GetMyRanking()->rank, 4);

    // Last week's order: by previous rank, lowest first, ties in reply order.
    data.SetUserRankInfoLastWeak(list);
    // The previous ranks of rows 1 to 4 are 3, 1, 2 and 3, so 2 and 3 lead and the tie between 1
    // and 4 keeps its order. The rank is again the new position, not preRank.
    EXPECT_EQ(Usns(data.GetUserRankingList()), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(data.GetMyRanking()->rank, 2);

    // An own row listed twice ends at the later one; no match keeps the earlier own row.
    list.all = {RankRow(3, 10, 0), RankRow(5, 20, 0), RankRow(3, 5, 0)};
    data.SetUserRankInfo(list);
    // Sorted, the scores are 20, 10 and 5, and the own usn holds the last two places; the later
    // match wins, with score 5 and rank 3.
    EXPECT_EQ(data.GetMyRanking()->score, 5);
    EXPECT_EQ(data.GetMyRanking()->rank, 3);
    list.user = RankRow(9, 0, 0);
    data.SetUserRankInfo(list);
    EXPECT_EQ(data.GetMyRanking()->score, 5);
    // A list that names no own row at all also leaves the earlier one in place.
    list.user.reset();
    data.SetUserRankInfo(list);
    EXPECT_EQ(data.GetMyRanking()->score, 5);

    data.ResetAll();
    EXPECT_TRUE(data.GetUserRankingList().empty());
}

TEST(RankingModelTest, RankCachesAreCopiedOnFirstUseUntilReloaded) {
    auto rank = platform::JsonToRecord<GameRank>(
        R"({"all":[{"usn":1},{"usn":2}],"user":[{"usn":2,"user_ranking":7}]})");
    ASSERT_TRUE(rank.GetMyRank());
    EXPECT_EQ(rank.GetMyRank()->user_ranking, 7);
    EXPECT_EQ(rank.GetAllRanks().size(), 2u);
    rank.all.pop_back();
    // The call above made the copy, so removing a row from the source does not show until the
    // forced reload below.
    EXPECT_EQ(rank.GetAllRanks().size(), 2u);
    EXPECT_EQ(rank.GetAllRanksForceReloadLocal().size(), 1u);
    rank.user.clear();
    // The own row is not held the way the list is: it is gone as soon as the source is empty.
    EXPECT_EQ(rank.GetMyRank(), nullptr);

    auto board = platform::JsonToRecord<GameRankGamebase>(R"({"userInfos":[{"rank":1}]})");
    EXPECT_EQ(board.GetAllRanks().size(), 1u);
    board.userInfos.clear();
    EXPECT_EQ(board.GetAllRanks().size(), 1u);
    EXPECT_TRUE(board.GetAllRanksForceReloadLocal().empty());
}

TEST(RankingModelTest, TheOpponentListSortsByExchangeAndPicksTheFactorOfAKind) {
    auto list = platform::JsonToRecord<PvPList>(
        R"({"userList":[{"usn":1,"mmr":10},{"usn":2,"mmr":30},{"usn":3,"mmr":10},)"
        R"({"usn":4,"mmr":20}],"userGamebaseRank":[{"factor":2,"userInfos":[{"rank":1}]},)"
        R"({"factor":5,"userInfos":[{"rank":1},{"rank":2}]}]})");
    list.SortUserList();
    // Exchanging (i, j >= i) whenever the first is lower leaves equal ratings in this order.
    EXPECT_EQ(list.GetUSNs(), (std::vector<int>{2, 4, 3, 1}));

    ASSERT_TRUE(list.GetRankingGamebase(GamebaseRankType::WavePast));
    EXPECT_EQ(list.GetRankingGamebase(GamebaseRankType::WaveCurrent)->size(), 1u);
    // Two rows mean the list with factor 5. The arena type uses that list too, so it gets null
    // once the entry is removed below.
    EXPECT_EQ(list.GetRankingGamebase(GamebaseRankType::RaidPast)->size(), 2u);
    list.userGamebaseRank.pop_back();
    EXPECT_EQ(list.GetRankingGamebase(GamebaseRankType::PvPCurrent), nullptr);
    list.userList.clear();
    EXPECT_TRUE(list.GetUSNs().empty());
    // Sorting an empty list has to return normally; there is nothing further to check.
    list.SortUserList();
}

TEST(RankingModelTest, AnOpponentsDeckTextIsReadOnceAndKept) {
    PvPUser user;
    // Having no text gives no deck, and that result must not be kept, because the same user gets a
    // text next.
    EXPECT_FALSE(user.GetTargetDeck());
    // In this text DQ takes the place of each double quote. The call below restores the quotes in
    // user.deck itself, as the last check of this block shows, and takes the first of the two
    // decks.
    user.deck =
        R"({DQallDecksDQ:[{DQdeckNameDQ:DQfirstDQ,DQdeckIndexDQ:0,)"
        R"(DQdeckDatasDQ:[{DQarmyIndexDQ:4,DQcharacterIndexDQ:1001,DQposXDQ:2,DQposYDQ:3}]},)"
        R"({DQdeckNameDQ:DQsecondDQ}]})";
    const auto& deck = user.GetTargetDeck();
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->deckName, "first");
    ASSERT_TRUE(deck->deckDatas);
    ASSERT_EQ(deck->deckDatas->size(), 1u);
    EXPECT_EQ((*deck->deckDatas)[0].characterIndex, 1001);
    EXPECT_EQ(deck->deckPos.size(), 10u);  // a grid the text does not give stays free
    EXPECT_EQ(deck->deckPos[9][9], Deck::DECKEMPTY);
    EXPECT_EQ(user.deck.find("DQ"), std::string::npos);

    user.deck = R"({"allDecks":[{"deckName":"changed"}]})";
    // The deck read first is kept, so a new text on the same user has no effect.
    EXPECT_EQ(user.GetTargetDeck()->deckName, "first");

    // Text that is not JSON and a list without decks both give no deck.
    for (const char* text : {"not json", R"({"allDecks":[]})"}) {
        PvPUser other;
        other.deck = text;
        EXPECT_FALSE(other.GetTargetDeck()) << text;
    }
}

}  // namespace
