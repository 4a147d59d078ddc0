// The legacy army and deck model: footprints on the 10 x 10 grid, placing and taking off units
// with their deck-power reports, the army's indexes and listings, merges, sales and the
// re-placement of a deck's entries.

#include "state/CharacterRows.h"
#include "state/RequestFixture.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1001 merges into 1002, which has no next tier; 2001 (size 4) into 2002; 300n have size n and
// no next tier; 9015 is a hero at its top tier.
class LegacyArmyTest : public RequestFixture {
protected:
    // The base set-up runs first, then the character table, the army and the decks are replaced.
    // Each test therefore starts with an empty army whose first unit gets index 0, and many
    // expected values below are written with that numbering in mind.
    void SetUp() override {
        RequestFixture::SetUp();
        auto table = std::make_shared<CharacterDatas>();
        // The tests depend on these columns: the third is the group, the fourth the tier, the
        // sixth the power (100 for 1001, 200 for 1002), the seventh the size and the optional
        // eighth the coins a sale pays (10 for 1001).
        table->characters = {
            CharacterRow(1001, 1, 1, 1, 2, 100, 1, 10), CharacterRow(1002, 1, 1, 2, 1, 200, 1, 20),
            CharacterRow(2001, 1, 2, 1, 1, 50, 4, 5),   CharacterRow(2002, 1, 2, 2, 1, 60, 4),
            CharacterRow(9015, 2, 9, 15, 1, 900),
        };
        // Sizes 0 and 8 get rows although no footprint belongs to them, so the placement test can
        // ask for both and see them refused.
        for (int size = 0; size <= 8; ++size) {
            table->characters.push_back(CharacterRow(3000 + size, 1, 30 + size, 9, 1, 1, size));
        }
        GameBalance::characterData = table;
        GameData::myArmy = std::make_unique<Army>();
        GameData::myDecks = std::make_unique<AllDecks>();
    }

    Army& army() { return *GameData::myArmy; }
    // The pointer is dereferenced unchecked, so the index must be 0 to 3; GetDeck gives null for
    // 4.
    Deck& deck(int index) { return *GameData::myDecks->GetDeck(index); }

    /// The grid's cells that are not free, as "x,y=value" in scan order.
    static std::vector<std::string> Taken(const Deck& d) {
        // An anchor cell shows its unit's army index and a covered cell shows -1. With x in the
        // outer loop, a size 4 unit with index 0 at (0,0) reads "0,0=0", "0,1=-1", "1,0=-1",
        // "1,1=-1", and expected lists must keep that order.
        std::vector<std::string> cells;
        for (int x = 0; x < Deck::MAXDECKLENGTH; ++x) {
            for (int y = 0; y < Deck::MAXDECKLENGTH; ++y) {
                const int value = d.deckPos[x][y];
                if (value != Deck::DECKEMPTY) {
                    cells.push_back(std::to_string(x) + "," + std::to_string(y) + "=" +
                                    std::to_string(value));
                }
            }
        }
        return cells;
    }
    /// The power ratings the deck-power reports sent from `from` on carried.
    std::vector<std::string> PowerReports(std::size_t from = 0) const {
        std::vector<std::string> mmr;
        const auto& requests = transport_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string body = requests[i]->Body().value_or("");
            // A request to another address in the range fails the test here, so a matching list
            // also proves that only deck-power reports for user 77 were sent.
            EXPECT_NE(requests[i]->Url().find("users/update/deck-mmr/77"), std::string::npos);
            // The cut begins after the six characters of the member name and colon and runs to the
            // end of the body, so the closing brace stays: a rating of 300 comes back as "300}". A
            // body without the member is returned whole, which makes the mismatch readable.
            const auto at = body.rfind("\"mmr\":");
            mmr.push_back(at == std::string::npos ? body : body.substr(at + 6));
        }
        return mmr;
    }
};

TEST_F(LegacyArmyTest, AUnitFitsWhereItsWholeFootprintIsFreeAndOnTheGrid) {
    // Each size is tried at the last position that fits and one step beyond it. Going by the
    // results, the extents in x by y are 1x1, 1x2, 2x1, 2x2, 1x3, 2x3 and 3x3 for sizes 1 to 7.
    // Size 6 fits at (8,7), taking x 8 to 9 and y 7 to 9, but neither at (9,7) nor at (8,8).
    const struct {
        int size;
        int x;
        int y;
        bool fits;
        std::size_t cells;
    } cases[] = {
        {1, 9, 9, true, 1},  {1, 10, 0, false, 0}, {1, -1, 3, false, 0}, {2, 0, 8, true, 2},
        {2, 0, 9, false, 0}, {3, 8, 0, true, 2},   {3, 9, 0, false, 0},  {4, 8, 8, true, 4},
        {4, 9, 8, false, 0}, {4, 8, 9, false, 0},  {5, 0, 7, true, 3},   {5, 0, 8, false, 0},
        {6, 8, 7, true, 6},  {6, 9, 7, false, 0},  {6, 8, 8, false, 0},  {7, 7, 7, true, 9},
        {7, 8, 7, false, 0}, {0, 0, 0, false, 0},  {8, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        // Both the army and the deck are renewed for each case, so neither a deck flag nor a taken
        // cell from the case before can cause a refusal.
        army().SetEmptyArmy();
        Deck fresh;
        const int idx = army().AddNewCharacter(3000 + c.size);
        const std::string name = "size " + std::to_string(c.size) + " at " + std::to_string(c.x) +
                                 "," + std::to_string(c.y);
        EXPECT_EQ(fresh.AddToDeck(idx, c.x, c.y, false, false), c.fits) << name;
        const auto taken = Taken(fresh);
        // A refused case expects 0 cells, so this also shows that a failed placement leaves no
        // partly written footprint.
        EXPECT_EQ(taken.size(), c.cells) << name;
        if (c.fits) {
            EXPECT_EQ(fresh.deckPos[c.x][c.y], idx) << name;
            // All cells but the anchor must read -1. For size 6 that is five of six; the anchor
            // holds a non-negative index and so cannot match the suffix.
            EXPECT_EQ(std::count_if(taken.begin(), taken.end(),
                                    [](const std::string& cell) { return cell.ends_with("=-1"); }),
                      static_cast<long>(c.cells) - 1)
                << name;
            // A deck made on its own acts as deck 0: placing a unit in it sets the unit's flag for
            // that deck.
            EXPECT_TRUE(army().GetCharacter(idx)->GetIsDeck(0)) << name;
        }
    }
    EXPECT_TRUE(transport_->Requests().empty());
}

TEST_F(LegacyArmyTest, ACoveredCellKeepsAUnitOutAndTheGridAsItWas) {
    const int tall = army().AddNewCharacter(3002);    // (1,0) and (1,1)
    const int square = army().AddNewCharacter(2001);  // would take (0..1, 0..1)
    const int small = army().AddNewCharacter(1001);
    ASSERT_TRUE(deck(0).AddToDeck(tall, 1, 0, false, false));
    // This is a copy of the grid, not a reference, so the comparison after the four refusals can
    // detect a changed cell.
    const auto before = deck(0).deckPos;
    EXPECT_FALSE(deck(0).AddToDeck(square, 0, 0, false, false));  // (1,0) holds the anchor
    EXPECT_FALSE(deck(0).AddToDeck(square, 0, 1, false, false));  // (1,1) holds -1
    EXPECT_FALSE(deck(0).AddToDeck(tall, 5, 5, false, false));    // already in this deck
    EXPECT_FALSE(deck(0).AddToDeck(42, 5, 5, false, false));      // no such unit
    EXPECT_EQ(deck(0).deckPos, before);
    EXPECT_FALSE(army().GetCharacter(square)->GetIsDeck(0));

    // Only an anchor whose other cells all read -1 is freed.
    ASSERT_TRUE(deck(0).AddToDeck(small, 3, 3, false, false));
    // Emptying the covered cell by hand breaks the tall unit's footprint. The anchor at (1,0) is
    // then refused because (1,1) no longer reads -1, and (1,1) is refused because it holds no
    // anchor.
    deck(0).deckPos[1][1] = Deck::DECKEMPTY;
    EXPECT_FALSE(deck(0).DeleteFromDeckPos(1, 0));
    EXPECT_FALSE(deck(0).DeleteFromDeckPos(1, 1));
    EXPECT_FALSE(deck(0).DeleteFromDeck(tall, false));
    // The refused removal keeps the deck's entry as well as the anchor, so entries and grid still
    // agree about the unit. The intact small unit can still be taken off.
    EXPECT_TRUE(deck(0).GetCharacter(tall));
    EXPECT_TRUE(deck(0).DeleteFromDeck(small, false));
    EXPECT_EQ(Taken(deck(0)), std::vector<std::string>{"1,0=0"});
}

TEST_F(LegacyArmyTest, PlacingAndTakingOffReportTheFirstDecksPower) {
    const int a = army().AddNewCharacter(1001);
    const int b = army().AddNewCharacter(1002);
    // The fourth argument marks a placement made by a merge and the fifth asks for a report. A
    // report goes out only when the fifth is true and the fourth is false.
    EXPECT_TRUE(deck(0).AddToDeck(a, 0, 0, false, true));
    EXPECT_TRUE(deck(0).AddToDeck(b, 1, 0, true, true));    // a merge reports nothing
    EXPECT_TRUE(deck(1).AddToDeck(b, 1, 0, false, false));  // asked not to report
    EXPECT_TRUE(deck(2).AddToDeck(a, 4, 4, false, true));   // another deck: deck 0's power
    // The second report carries 300, which is 100 + 200 from deck 0, although the placement that
    // caused it put only the 100-power unit into deck 2.
    EXPECT_EQ(PowerReports(), (std::vector<std::string>{"100}", "300}"}));
    EXPECT_EQ(deck(0).GetDeckPowerRating(), 300);
    EXPECT_EQ(GameData::myDecks->GetNormalCount(0), 2);
    EXPECT_EQ(GameData::myDecks->GetHeroCount(0), 0);

    // Taking a unit off the army takes it off every deck, each deck reporting.
    const std::size_t before = transport_->Requests().size();
    EXPECT_TRUE(army().DeleteCharacter(a));
    // The unit stood in decks 0 and 2, hence two reports. Both read 200, so it had already left
    // deck 0 when the first one was built.
    EXPECT_EQ(PowerReports(before), (std::vector<std::string>{"200}", "200}"}));
    EXPECT_FALSE(deck(0).GetCharacter(a));
    // A deck that loses its last entry has no entry list at all, rather than an empty one.
    EXPECT_FALSE(deck(2).deckDatas);
    EXPECT_FALSE(army().GetCharacter(a));
    EXPECT_FALSE(army().DeleteCharacter(a));
    // One of the two units is already gone, so the pair is refused as a whole and the other unit
    // stays in the army.
    EXPECT_FALSE(army().DeleteTwoCharacter(b, a));
    EXPECT_TRUE(army().GetCharacter(b));

    const std::size_t withCallback = transport_->Requests().size();
    std::vector<bool> called;
    data_->UpdateDeckToServer(
        [&called](const WebRequestPtr& r) { called.push_back(r != nullptr); });
    data_->Send(StageRequests::UpdateArmyToServer{._cash = 20, ._coin = 3000},
                &GameData::EmptyCallback);
    EXPECT_EQ(Sent(withCallback),
              (std::vector<std::string>{"PUT users/update/deck-mmr/77", "PUT users/inventory/77"}));
    // The callback writes to a local vector by reference, so the answers must be delivered before
    // the test ends. It is expected to run exactly once, with a request that is not null.
    AnswerPending();
    EXPECT_EQ(called, std::vector<bool>{true});
}

TEST_F(LegacyArmyTest, TheArmyIndexesListsAndCollectsItsUnits) {
    EXPECT_EQ(army().GetMaxNo(), -1);
    EXPECT_EQ(army().AddNewCharacter(1002), 0);
    EXPECT_EQ(army().AddNewCharacter(2001), 1);
    EXPECT_EQ(army().AddNewCharacter(1001), 2);
    EXPECT_EQ(army().AddNewCharacter(9015), 3);
    EXPECT_TRUE(army().DeleteCharacter(1));
    EXPECT_EQ(army().AddNewCharacter(2002), 4);  // after the largest index, not in the gap
    EXPECT_EQ(army().GetCharacterIndex(4), 2002);
    EXPECT_EQ(army().GetCharacterIndex(1), -1);

    // Each line is collected once, by its first tier.
    std::vector<int> collected;
    for (const auto& line : army().collectionDatas) {
        collected.push_back(line.characterIndex);
    }
    // Adding 1002 first already collected 1001, the first tier of its group, so adding 1001 later
    // brings no second line.
    EXPECT_EQ(collected, (std::vector<int>{1001, 2001}));  // 9015's group has no first tier
    EXPECT_TRUE(army().IsInCollection(1002));
    EXPECT_FALSE(army().IsInCollection(3001));

    ASSERT_TRUE(deck(1).AddToDeck(2, 0, 0, false, false));
    ASSERT_TRUE(deck(3).AddToDeck(3, 0, 0, false, false));
    // After the deletion the army holds 1002 (index 0), 1001 (2), 9015 (3) and 2002 (4). The
    // default order is by falling index; 1001 stands in deck 1 and 9015 in deck 3, which decides
    // what each filter leaves.
    const auto codes = [this](ArmyListType type, ArmyListSortType order, int d) {
        std::vector<int> out;
        for (const ArmyData& unit : army().GetArmyDeckData(type, order, d)) {
            out.push_back(unit.characterIndex);
        }
        return out;
    };
    const auto recent = ArmyListSortType::DefaultRecent;
    EXPECT_EQ(codes(ArmyListType::All, recent, 1), (std::vector<int>{2002, 9015, 1001, 1002}));
    EXPECT_EQ(codes(ArmyListType::OnlyNotTargetDeck, recent, 1),
              (std::vector<int>{2002, 9015, 1002}));
    EXPECT_EQ(codes(ArmyListType::OnlyNotAllDeck, recent, 1), (std::vector<int>{2002, 1002}));
    EXPECT_EQ(codes(ArmyListType::OnlyInDeck, recent, 3), (std::vector<int>{9015}));
    EXPECT_EQ(codes(ArmyListType::All, ArmyListSortType::HighCombatPower, 0),
              (std::vector<int>{9015, 1002, 1001, 2002}));
    // 2002 and 1002 are both tier 2; the one with the higher army index, 2002, comes first.
    EXPECT_EQ(codes(ArmyListType::All, ArmyListSortType::HighTier, 0),
              (std::vector<int>{9015, 2002, 1002, 1001}));

    // The army holds four units, so MAX_ARMY_COUNT - 4 more fill it exactly and one more is too
    // many.
    EXPECT_TRUE(army().IsPossibleAddCharacter(GameBalance::MAX_ARMY_COUNT - 4));
    EXPECT_FALSE(army().IsPossibleAddCharacter(GameBalance::MAX_ARMY_COUNT - 3));
    army().SetEmptyArmy();
    EXPECT_TRUE(army().armyDatas.empty());
    EXPECT_FALSE(army().IsInCollection(1001));
}

TEST_F(LegacyArmyTest, AMergeMakesTheNextTierWhereTheFirstUnitStood) {
    const int first = army().AddNewCharacter(1001);
    const int second = army().AddNewCharacter(1001);
    const int other = army().AddNewCharacter(2001);
    const int top = army().AddNewCharacter(1002);
    const int top2 = army().AddNewCharacter(1002);
    // The first unit stands in two decks and the second in a third one, so the merge has to take
    // over two places and give up one.
    ASSERT_TRUE(deck(0).AddToDeck(first, 2, 3, false, false));
    ASSERT_TRUE(deck(2).AddToDeck(first, 5, 5, false, false));
    ASSERT_TRUE(deck(1).AddToDeck(second, 0, 0, false, false));

    // Refusals change nothing and send nothing.
    EXPECT_EQ(data_->MergeCharacter(first, first, true), -1);
    EXPECT_EQ(data_->MergeCharacter(first, 42, true), -1);
    EXPECT_EQ(data_->MergeCharacter(first, other, true), -1);
    EXPECT_EQ(data_->MergeCharacter(top, top2, true), -1);  // no next tier
    EXPECT_EQ(army().armyDatas.size(), 5u);
    EXPECT_TRUE(transport_->Requests().empty());

    const int merged = data_->MergeCharacter(first, second, true);
    // The largest index in the army is 4, so the merged unit gets 5 and reuses neither old index.
    EXPECT_EQ(merged, 5);
    EXPECT_EQ(army().GetCharacterIndex(merged), 1002);
    EXPECT_FALSE(army().GetCharacter(first));
    EXPECT_FALSE(army().GetCharacter(second));
    EXPECT_EQ(deck(0).deckPos[2][3], merged);
    EXPECT_EQ(deck(2).deckPos[5][5], merged);
    EXPECT_FALSE(deck(1).deckDatas);  // the second unit's place is not taken over
    EXPECT_TRUE(army().GetCharacter(merged)->GetIsDeck(0));
    EXPECT_FALSE(army().GetCharacter(merged)->GetIsDeck(1));
    // Each deck the old units left reports, and the merge once more at the end.
    EXPECT_EQ(PowerReports(), (std::vector<std::string>{"0}", "0}", "0}", "200}"}));

    GameData::myArmy.reset();
    // Without an army the merge gives the same -1 as other refusals.
    EXPECT_EQ(data_->MergeCharacter(0, 1, true), -1);
}

TEST_F(LegacyArmyTest, MergingAllPairsEachUnitWithTheNextOfItsCharacter) {
    for (int code : {1001, 1001, 1001, 2001, 1002, 1002}) {
        army().AddNewCharacter(code);
    }
    data_->MergeAll(ArmyListType::All, 0);
    std::vector<int> codes;
    for (const ArmyData& unit : army().armyDatas) {
        codes.push_back(unit.characterIndex);
    }
    // The two last 1001 merge; the first stays; 2001 has no partner and 1002 no next tier.
    EXPECT_EQ(codes, (std::vector<int>{1001, 2001, 1002, 1002, 1002}));
    // Index 0 shows that the oldest 1001 is the one left over, so pairing starts from the newest
    // units.
    EXPECT_EQ(army().armyDatas.front().armyIndex, 0);
    // No unit stood in a deck, so removing them reports nothing; the single report closes the
    // whole run, not each merge.
    EXPECT_EQ(PowerReports(), std::vector<std::string>{"0}"});

    GameData::myArmy.reset();
    data_->MergeAll(ArmyListType::All, 0);
    EXPECT_EQ(transport_->Requests().size(), 1u);
}

TEST_F(LegacyArmyTest, ASaleCreditsOnlyAUnitInNoDeck) {
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":100})"));
    const int placed = army().AddNewCharacter(1001);
    const int free = army().AddNewCharacter(1001);
    ASSERT_TRUE(deck(3).AddToDeck(placed, 0, 0, false, false));
    EXPECT_EQ(data_->SellCharacterInArmy(42), ArmySellErrorType::ArmyNotExist);
    EXPECT_EQ(data_->SellCharacterInArmy(placed), ArmySellErrorType::ArmyInDeck);
    EXPECT_TRUE(transport_->Requests().empty());
    // The sale raises the coins at once, from 100 to 110, while no answer to the request has been
    // given. The body carries the gain of 10, not the new total, with both amounts as strings.
    EXPECT_EQ(data_->SellCharacterInArmy(free), ArmySellErrorType::Success);
    EXPECT_FALSE(army().GetCharacter(free));
    EXPECT_EQ(data_->Coin(), 110);
    ASSERT_EQ(Sent(), std::vector<std::string>{"PUT users/money/77"});
    EXPECT_EQ(transport_->Requests().front()->Body(),
              std::optional<std::string>(R"({"gold":"10","cash":"0"})"));
    GameData::myArmy.reset();
    EXPECT_EQ(data_->SellCharacterInArmy(placed), ArmySellErrorType::ArmyNotExist);
}

TEST_F(LegacyArmyTest, ADecksEntriesArePlacedAgainAndTheirUnitsFlagged) {
    const int a = army().AddNewCharacter(2001);
    const int b = army().AddNewCharacter(1001);
    const int c = army().AddNewCharacter(1002);
    Deck& d = deck(1);
    // As read from a file: the entries alone, overlapping, one of a unit that is gone.
    d.deckDatas =
        std::vector<DeckData>{{a, 2001, 0, 0}, {b, 1001, 1, 1}, {7, 1001, 5, 5}, {c, 1002, 9, 9}};
    // The flag is set by hand for the unit whose entry will be dropped, so the test can see that
    // InitDeckPos clears it.
    army().GetCharacter(b)->SetIsDeck(1, true);
    d.InitDeckPos();
    // Entries are placed in list order and the earlier one wins: a covers (0..1, 0..1), so b at
    // (1,1) is dropped, as is the entry for the absent unit 7. Only a and c keep their entries.
    EXPECT_EQ(Taken(d), (std::vector<std::string>{"0,0=0", "0,1=-1", "1,0=-1", "1,1=-1", "9,9=2"}));
    ASSERT_TRUE(d.deckDatas);
    EXPECT_EQ(d.deckDatas->size(), 2u);
    EXPECT_FALSE(army().GetCharacter(b)->GetIsDeck(1));
    GameData::myDecks->InitDeckArmy();
    EXPECT_TRUE(army().GetCharacter(a)->GetIsDeck(1));
    EXPECT_TRUE(army().GetCharacter(c)->GetIsDeck(1));

    std::vector<int> strongest;
    for (const ArmyData& unit : d.GetHighCPListFromDeck()) {
        strongest.push_back(unit.armyIndex);
        // The listed units carry no deck flags although the army's own units have just been seen
        // flagged for deck 1, so the list holds altered copies. The order is by power, 200 before
        // 50.
        EXPECT_FALSE(unit.GetIsAnyDeck());
    }
    EXPECT_EQ(strongest, (std::vector<int>{c, a}));

    // Clearing the deck removes entries, cells and the units' flags together, and does so without
    // a report.
    d.DeleteAllArmies();
    EXPECT_FALSE(d.deckDatas);
    EXPECT_TRUE(Taken(d).empty());
    EXPECT_FALSE(army().GetCharacter(a)->GetIsAnyDeck());
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(GameData::myDecks->GetDeck(4), nullptr);
    EXPECT_EQ(GameData::myDecks->GetDeckCount(), 4);
}

}  // namespace
