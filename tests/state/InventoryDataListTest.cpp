// The unit inventory per deck: listings with their selections and sort orders, the save check of
// each battle mode, capacity, deck power, the removal of a sold unit and the re-linking of the
// battle's units when a deck's array is replaced.

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "state/CharacterRows.h"
#include "state/GameData.h"
#include "state/InventoryDataList.h"
#include "state/ModeManager.h"
#include "support/GameHarness.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ZUG::eDeckIndex;
using ZUG::eIngameModeType;

// Army units 101 to 103 and 301 to 302, hero 201; 999 has no row. Each sort order puts them in
// a different order, and 301 and 302 are equal in single precision but not as integers.
constexpr int kArmy = 101;
// The second value of its row is 2 where the army units have 1, and this decides which limits of
// the save check apply to it.
constexpr int kHero = 201;
// An entry with this code is still stored and listed, but there is no row to take a rarity, power
// or kind from.
constexpr int kNoRow = 999;

// Position -1 means owned but not placed. Each call makes a new record, so the tests can compare
// pointers to tell the same entry from an equal one.
std::shared_ptr<InventoryData> Entry(int armyIdx, int code, int pos = -1) {
    return std::make_shared<InventoryData>(InventoryData{armyIdx, code, pos});
}

// The codes of a listing in order, or "null" for none.
std::string Codes(const std::optional<InventoryArray>& entries) {
    // No listing and an empty listing are different results, so the first reads "null" and the
    // second is an empty text.
    if (!entries) {
        return "null";
    }
    std::string out;
    for (const auto& entry : *entries) {
        out += (out.empty() ? "" : " ") + std::to_string(entry->char_code);
    }
    return out;
}

// For the stored arrays, which are reached by pointer: a deck without an array gives a null
// pointer and so reads "null" too.
std::string Codes(const InventoryArray* entries) {
    return entries ? Codes(std::optional<InventoryArray>(*entries)) : "null";
}

// Each test works on its own InventoryDataList, while the character table, the mode manager and
// the battle manager are reached through statics. SetUp therefore installs a fresh table before
// each test.
class InventoryDataListTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        auto table = std::make_shared<CharacterDatas>();
        // After the code, the values are the kind, the number that IsHaveCharacter looks for, the
        // tier, the rarity and the power. Row 101 is thus tier 1, rarity 3, power 500.
        table->characters = {
            CharacterRow(101, 1, 11, 1, 3, 500),
            CharacterRow(102, 1, 12, 5, 1, 900),
            CharacterRow(103, 1, 13, 3, 2, 100),
            CharacterRow(201, 2, 21, 2, 3, 700),
            // 16777217 and 16777216 read the same in single precision.
            CharacterRow(301, 1, 31, 1, 1, 16777217),
            CharacterRow(302, 1, 32, 1, 2, 16777216),
        };
        GameBalance::characterData = table;
    }

    InventoryDataList inven_;
};

TEST_F(InventoryDataListTest, AListingTakesItsSelectionFromTheLastStoredEntryAndBecomesCurrent) {
    // Units 102 and 201 are placed, 101 and 103 are not, so each selection below gives a different
    // list.
    inven_.RefreshInvenData(eDeckIndex::ArenaDef, {Entry(1, 101, -1), Entry(2, 102, 5),
                                                   Entry(3, 103, -1), Entry(4, 201, 100)});
    const struct {
        ArmyListType type;
        const char* codes;
    } cases[] = {
        {ArmyListType::All, ""},
        {ArmyListType::OnlyNotTargetDeck, "103 101"},
        {ArmyListType::OnlyNotAllDeck, "201 103 102 101"},
        {ArmyListType::OnlyInDeck, "201 102"},
        {static_cast<ArmyListType>(7), ""},
    };
    for (const auto& c : cases) {
        const auto listing = inven_.GetInventoryDataList(c.type, ArmyListSortType::DefaultRecent,
                                                         eDeckIndex::ArenaDef);
        EXPECT_EQ(Codes(listing), c.codes) << static_cast<int>(c.type);
        // The listing is reversed but the stored array must not be: it stays in the order it was
        // given.
        EXPECT_EQ(Codes(inven_.invendatas), "101 102 103 201");
    }

    // The listing hands out the stored entries: a position written through it is the deck's.
    auto placed = inven_.GetInventoryDataList(
        ArmyListType::OnlyNotTargetDeck, ArmyListSortType::DefaultRecent, eDeckIndex::ArenaDef);
    // The first entry of the listing "103 101" is unit 103, which is the third one stored, hence
    // index 2 in the next line.
    placed->front()->char_pos = 7;
    EXPECT_EQ(inven_.GetInvenData(eDeckIndex::ArenaDef)->at(2)->char_pos, 7);

    // Nothing placed gives an empty listing; a deck without an array gives none and leaves no
    // current array.
    inven_.RefreshInvenData(eDeckIndex::Raid, {Entry(1, 101)});
    // The only Raid entry has position -1, so the deck exists but nothing in it is selected.
    EXPECT_EQ(Codes(inven_.GetInventoryDataList(ArmyListType::OnlyInDeck,
                                                ArmyListSortType::DefaultRecent, eDeckIndex::Raid)),
              "");
    EXPECT_EQ(
        Codes(inven_.GetInventoryDataList(ArmyListType::OnlyNotAllDeck,
                                          ArmyListSortType::DefaultRecent, eDeckIndex::Normal)),
        "null");
    EXPECT_FALSE(inven_.invendatas);

    inven_.SetCurrentInven(eDeckIndex::Raid);
    EXPECT_EQ(Codes(inven_.invendatas), "101");
    // The array is copied but the records are shared: both decks then point at the same entries,
    // and a position written in one shows in the other.
    inven_.CurrnetInvenDataToArray(eDeckIndex::Normal, *inven_.invendatas);
    EXPECT_EQ(inven_.GetInvenData(eDeckIndex::Normal)->front(),
              inven_.GetInvenData(eDeckIndex::Raid)->front());
}

TEST_F(InventoryDataListTest, SortOrdersCompareTheirKeysLargerFirst) {
    // Unit 101 appears twice to show that duplicates are kept, and the entry without a row sits
    // second so that its move to the end of a sorted list is visible.
    inven_.RefreshInvenData(eDeckIndex::Normal,
                            {Entry(1, 101), Entry(2, kNoRow), Entry(3, 102), Entry(4, 103),
                             Entry(5, 201), Entry(6, 101), Entry(7, 301), Entry(8, 302)});
    const struct {
        ArmyListSortType order;
        const char* codes;
    } cases[] = {
        // rarity, tier, code: 201 (3, 2) before 101 (3, 1), 103 (2, 3) before 302 (2, 1)
        {ArmyListSortType::HighRarity, "201 101 101 103 302 102 301 999"},
        // tier, rarity, code
        {ArmyListSortType::HighTier, "102 103 201 101 101 302 301 999"},
        // power as single precision, rarity, code: 302 ties 301 on power and wins on rarity
        {ArmyListSortType::HighCombatPower, "302 301 102 201 101 101 103 999"},
        // the walk order, last stored first
        {ArmyListSortType::DefaultRecent, "302 301 101 201 103 102 999 101"},
        {static_cast<ArmyListSortType>(9), "302 301 101 201 103 102 999 101"},
    };
    for (const auto& c : cases) {
        // OnlyNotAllDeck lists all entries whatever their position, so the differences between the
        // cases come from the sort order alone.
        EXPECT_EQ(Codes(inven_.GetInventoryDataList(ArmyListType::OnlyNotAllDeck, c.order,
                                                    eDeckIndex::Normal)),
                  c.codes)
            << static_cast<int>(c.order);
    }
}

// Outside hero battles, army units count on positions 1 to 49 and heroes on 100 to 102, and
// positions outside these ranges are mostly ignored. An army unit on 100 or a hero on 99 is
// refused outright. At most 49 army units may count, with one hero, or three in a boss raid. A
// hero battle allows five heroes on any position and ignores army units.
TEST_F(InventoryDataListTest, TheSaveCheckHoldsEachModesLimits) {
    // Placements as (code, position) pairs.
    using Placement = std::vector<std::pair<int, int>>;
    // Both ends are included, so 1 to 49 gives 49 placements.
    const auto armyOn = [](int from, int to) {
        Placement p;
        for (int pos = from; pos <= to; ++pos) {
            p.emplace_back(kArmy, pos);
        }
        return p;
    };
    // The list is taken by value, so extending the full deck for one case leaves it unchanged for
    // the next.
    const auto with = [](Placement p, std::initializer_list<std::pair<int, int>> more) {
        p.insert(p.end(), more);
        return p;
    };
    // Exactly at the limit of the normal mode: one more counted army unit or hero makes the check
    // fail.
    const Placement full = with(armyOn(1, 49), {{kHero, 100}});
    const struct {
        const char* name;
        eIngameModeType mode;
        Placement placed;
        bool passes;
    } cases[] = {
        {"nothing placed", eIngameModeType::Normal, {{kArmy, -1}, {kHero, -1}}, true},
        {"a hero on 100 and army units on 1 to 49", eIngameModeType::Normal, full, true},
        {"a 50th army unit on 0 is not counted", eIngameModeType::Normal, with(full, {{kArmy, 0}}),
         true},
        {"nor on 50 to 99", eIngameModeType::Normal, with(full, {{kArmy, 50}, {kArmy, 99}}), true},
        {"a 50th army unit counted on a shared position", eIngameModeType::Normal,
         with(full, {{kArmy, 49}}), false},
        {"an army unit on 100", eIngameModeType::Normal, {{kArmy, 100}}, false},
        {"a hero on 99", eIngameModeType::Normal, {{kHero, 99}}, false},
        {"two counted heroes", eIngameModeType::Normal, {{kHero, 100}, {kHero, 102}}, false},
        {"a second hero on 103 is not counted",
         eIngameModeType::Normal,
         {{kHero, 100}, {kHero, 103}},
         true},
        {"a unit without a row is not looked at", eIngameModeType::Normal, {{kNoRow, 500}}, true},
        {"the mode before any is chosen", eIngameModeType::Non, full, true},
        {"arena attack", eIngameModeType::ArenaAtt, with(full, {{kHero, 101}}), false},
        {"three raid heroes on 100 to 102", eIngameModeType::BossRaid,
         with(armyOn(1, 49), {{kHero, 100}, {kHero, 101}, {kHero, 102}}), true},
        {"and a fourth on 103",
         eIngameModeType::BossRaid,
         {{kHero, 100}, {kHero, 101}, {kHero, 102}, {kHero, 103}},
         true},
        {"a fourth counted raid hero",
         eIngameModeType::BossRaid,
         {{kHero, 100}, {kHero, 101}, {kHero, 102}, {kHero, 100}},
         false},
        {"five heroes anywhere in a hero battle",
         eIngameModeType::HeroBattle,
         {{kHero, 0}, {kHero, 1}, {kHero, 2}, {kHero, 3}, {kHero, 400}},
         true},
        {"six heroes in a hero battle",
         eIngameModeType::HeroBattle,
         {{kHero, 100}, {kHero, 101}, {kHero, 102}, {kHero, 103}, {kHero, 104}, {kHero, 105}},
         false},
        {"a hero battle does not look at army units", eIngameModeType::HeroBattle,
         with(armyOn(1, 60), {{kArmy, 300}}), true},
    };
    for (const auto& c : cases) {
        // The check takes no mode as an argument but reads it from this singleton, so it must be
        // set before each case.
        ModeManager::GetInstance()->ModeType = c.mode;
        InventoryArray entries;
        for (const auto& [code, pos] : c.placed) {
            // The index is the number of entries so far, which keeps the indices distinct although
            // the codes repeat.
            entries.push_back(Entry(static_cast<int>(entries.size()), code, pos));
        }
        inven_.RefreshInvenData(eDeckIndex::Normal, std::move(entries));
        // The check also takes no deck: it looks at the current array, so the one just stored has
        // to be made current.
        inven_.SetCurrentInven(eDeckIndex::Normal);
        EXPECT_EQ(inven_.InvenSaveCheck(), c.passes) << c.name;
    }

    // Without a current array nothing may be saved.
    ModeManager::GetInstance()->ModeType = eIngameModeType::Normal;
    inven_.SetCurrentInven(eDeckIndex::Raid);
    EXPECT_FALSE(inven_.InvenSaveCheck());
}

TEST_F(InventoryDataListTest, CapacityCountsTheDecksEntries) {
    InventoryArray entries;
    // Fills the deck to exactly the maximum. It is stored as a copy, so removing one entry
    // afterwards leaves the normal deck full and the Raid deck one short.
    for (int i = 0; i < GameBalance::MAX_ARMY_COUNT; ++i) {
        entries.push_back(Entry(i, kArmy));
    }
    inven_.RefreshInvenData(eDeckIndex::Normal, entries);
    entries.pop_back();
    inven_.RefreshInvenData(eDeckIndex::Raid, entries);
    EXPECT_FALSE(inven_.IsPossibleAddCharacter(1));
    // Adding nothing to a full deck is allowed: the count may reach the maximum but not pass it.
    EXPECT_TRUE(inven_.IsPossibleAddCharacter(0));
    EXPECT_TRUE(inven_.IsPossibleAddCharacter(1, eDeckIndex::Raid));
    EXPECT_FALSE(inven_.IsPossibleAddCharacter(2, eDeckIndex::Raid));
    // A deck without an array holds nothing.
    EXPECT_TRUE(inven_.IsPossibleAddCharacter(GameBalance::MAX_ARMY_COUNT, eDeckIndex::ArenaAtt));
    // One more than the maximum fails even for an empty deck.
    EXPECT_FALSE(
        inven_.IsPossibleAddCharacter(GameBalance::MAX_ARMY_COUNT + 1, eDeckIndex::ArenaAtt));
}

TEST_F(InventoryDataListTest, DeckPowerSumsThePlacedUnitsIn64Bits) {
    // A deck without an array has power 0.
    EXPECT_EQ(inven_.GetDeckPowerRating(eDeckIndex::Normal), 0);
    // Unit 102 is not placed and adds nothing, and the placed entry without a row adds nothing
    // either. What counts is 500, 700 and twice 16777217, together 33555634.
    inven_.RefreshInvenData(eDeckIndex::Normal,
                            {Entry(1, 101, 3), Entry(2, 102, -1), Entry(3, 201, 100),
                             Entry(4, kNoRow, 4), Entry(5, 301, 5), Entry(6, 301, 6)});
    // The sum uses the exact integers: in single precision each 16777217 would count as 16777216
    // and the total would be two short.
    EXPECT_EQ(inven_.GetDeckPowerRating(eDeckIndex::Normal), 500 + 700 + 2 * 16777217LL);
    EXPECT_EQ(Codes(inven_.invendatas), "101 102 201 999 301 301");  // it listed the deck

    auto many = std::make_shared<CharacterDatas>();
    // Two units of 2,000,000,000 sum to 4,000,000,000, more than a signed 32-bit total can hold.
    many->characters = {CharacterRow(101, 1, 11, 1, 1, 2'000'000'000)};
    GameBalance::characterData = many;
    inven_.RefreshInvenData(eDeckIndex::Raid, {Entry(1, 101, 1), Entry(2, 101, 2)});
    EXPECT_EQ(inven_.GetDeckPowerRating(eDeckIndex::Raid), 4'000'000'000LL);
}

TEST_F(InventoryDataListTest, ASoldUnitLeavesEveryDeckInStoredOrder) {
    // The unit 2 is placed in deck 3 only; deck 4 has no array.
    for (int deck : {1, 2, 3, 5}) {
        inven_.RefreshInvenData(
            static_cast<eDeckIndex>(deck),
            {Entry(1, 101), Entry(2, 102, deck == 3 ? 7 : -1), Entry(3, 103), Entry(4, 201)});
    }
    // A deck other than the one named in the removal is made current, to show that the removal
    // puts the current deck back.
    inven_.SetCurrentInven(eDeckIndex::ArenaAtt);
    // A copy of the array, since the stored one is about to lose an entry. The records are shared,
    // so the later comparison tests identity.
    const auto currentBefore = *inven_.invendatas;

    // The record given has position -1 while deck 3 holds the unit on 7, so the match can't depend
    // on the position.
    inven_.DeleteInvenUnit(InventoryData{2, 102, -1}, eDeckIndex::Normal);
    for (int deck : {1, 2, 3, 5}) {
        EXPECT_EQ(Codes(inven_.GetInvenData(static_cast<eDeckIndex>(deck))), "101 103 201") << deck;
    }
    // The removal passes over a deck without an array and does not create one for it.
    EXPECT_EQ(inven_.GetInvenData(eDeckIndex::Raid), nullptr);
    // The deck that was current stays current, without the sold unit and with the same entries.
    ASSERT_TRUE(inven_.invendatas);
    EXPECT_EQ(Codes(inven_.invendatas), "101 103 201");
    EXPECT_EQ(inven_.invendatas->front(), currentBefore.front());

    // An index no deck holds changes nothing.
    inven_.DeleteInvenUnit(InventoryData{42, 101, -1}, eDeckIndex::Normal);
    EXPECT_EQ(Codes(inven_.GetInvenData(eDeckIndex::HeroBattle)), "101 103 201");
}

TEST_F(InventoryDataListTest, OwnershipLooksAtTheNormalDeck) {
    // With no normal deck stored, nothing is owned.
    EXPECT_FALSE(inven_.IsHaveCharacter(11, false));
    inven_.RefreshInvenData(eDeckIndex::Normal, {Entry(1, 101), Entry(2, 201), Entry(3, kNoRow)});
    // 11 is the number in the third value of row 101, not its code. The flag asks for a hero when
    // true and for an army unit when false.
    EXPECT_TRUE(inven_.IsHaveCharacter(11, false));
    EXPECT_FALSE(inven_.IsHaveCharacter(11, true));  // an army unit, not a hero
    EXPECT_TRUE(inven_.IsHaveCharacter(21, true));
    // 13 belongs to unit 103, which has a row but is not in this deck.
    EXPECT_FALSE(inven_.IsHaveCharacter(13, false));
    // The question has a side effect: the normal deck is now the current array.
    EXPECT_EQ(Codes(inven_.invendatas), "101 201 999");
}

TEST_F(InventoryDataListTest, AReplacedArrayReLinksTheBattlesFriendlyUnits) {
    BattleManager* battle = BattleManager::GetInstance();
    // Builds a unit around the given record and enters it in the friend list, which is what the
    // re-linking walks.
    const auto unitWith = [battle](std::shared_ptr<InventoryData> record) {
        Unit* unit = engine::GameObject::Create("Unit")->AddComponent<Unit>();
        unit->myInvenData = std::move(record);
        battle->FriendList.emplace_back(unit);
        return unit;
    };
    const auto oldFirst = Entry(1, 101, 3);
    const auto oldGone = Entry(9, 102, 4);
    Unit* first = unitWith(oldFirst);
    Unit* gone = unitWith(oldGone);
    Unit* summoned = unitWith(nullptr);
    Unit* destroyed = unitWith(Entry(2, 103, 5));
    // The object is gone but its entry stays in the friend list, and the new array does have its
    // index 2. The refresh must skip it rather than write to a destroyed unit.
    engine::Object::DestroyImmediate(destroyed->GetGameObject());
    Unit* enemy = engine::GameObject::Create("Enemy")->AddComponent<Unit>();
    // Same index as the first friendly unit, so a re-link that also touched the enemy list would
    // show.
    enemy->myInvenData = Entry(1, 101, 8);
    battle->EnemyList.emplace_back(enemy);

    // Index 1 occurs twice, on positions 3 and 6, and index 9 is absent. The array is copied on
    // the way in but the records are shared, so the units can be compared with these pointers.
    const InventoryArray fresh = {Entry(2, 103, 5), Entry(1, 101, 3), Entry(1, 101, 6)};
    inven_.RefreshInvenData(eDeckIndex::Normal, fresh);
    EXPECT_EQ(first->myInvenData, fresh[1]);  // the first entry of its index
    EXPECT_EQ(gone->myInvenData, oldGone);    // no entry of its index: it keeps its record
    // A unit without a record has no index to match and stays without one.
    EXPECT_EQ(summoned->myInvenData, nullptr);
    EXPECT_NE(enemy->myInvenData, fresh[1]);
}

}  // namespace
