// The lookup rules of the static tables: indexes that reject a repeated key, indexes where the
// later (or the first) row wins, scans that return the last match, lookups that require a key,
// tier navigation at the caps, collection lists, season rewards and arena dates.

#include "platform/DateTime.h"
#include "tables/ArenaData.h"
#include "tables/BossRewardData.h"
#include "tables/CameraData.h"
#include "tables/CharacterDatas.h"
#include "tables/ExpeditionData.h"
#include "tables/FormationData.h"
#include "tables/GachaBoxDatas.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/ProfileItemData.h"
#include "tables/SeasonRewardData.h"
#include "tables/ShopItemData.h"
#include "tables/SkillAbilibySetData.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"
#include "tables/UnitGachaData.h"
#include "tables/UnitSkillAbilityData.h"
#include "tables/UnitSkillData.h"
#include "tables/WaveDatas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a table from inline JSON and returns it by value, so each test owns its rows. Pointers
// returned by lookups point into that table and must not outlive it.
template <typename T>
T Read(const std::string& json) {
    return platform::JsonToRecord<T>(json);
}

// Turns a lookup's failure into text that can be compared. Exceptions of other types pass through
// and fail the test, and a lookup that succeeds gives "(no error)", which cannot be mistaken for a
// table's message.
std::string LookupErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StaticTableError& error) {
        return error.what();
    }
    return "(no error)";
}

// A lookup through an index that takes every key once, on a table whose rows repeat key 7.
struct DuplicateCase {
    const char* table;
    std::function<void()> lookup;  // reads its own copy of the table and looks key 7 up twice
    const char* message;
};

// Wraps a table type and a lookup into an action without arguments, so that cases on different
// types fit in one array. The JSON is captured by value and parsed anew at each call, so no index
// survives from an earlier run.
template <typename T, typename Lookup>
std::function<void()> TwiceOn(const std::string& json, Lookup lookup) {
    return [json, lookup] {
        const T table = Read<T>(json);
        std::string first = LookupErrorOf([&] { lookup(table); });
        // The index is not kept half-built: the next lookup fails the same way.
        std::string second = LookupErrorOf([&] { lookup(table); });
        // A logic_error is not caught by the outer LookupErrorOf, so a changed answer fails the
        // test instead of being compared as a table error.
        if (first != second) {
            throw std::logic_error("second lookup answered differently: " + second);
        }
        // Throws the shared message again so that the caller's LookupErrorOf can read it. Without
        // an error the action simply returns and the caller sees "(no error)".
        if (first != "(no error)") {
            throw StaticTableError(first);
        }
    };
}

}  // namespace

TEST(StaticTableLookup, RepeatedKeyInAnIndexThatTakesEachKeyOnceIsAnErrorAtEveryLookup) {
    // Where a case asks for 8, a key no row has, the error must come from building the index and
    // not from the key asked for. The gachaBox case asks for 7 because that lookup also throws on
    // an absent key, which would hide the difference. The dailyStages case repeats a stage within
    // one mode, and the abilities case has distinct abilityIndex values, so the clash can only
    // come from abilityEx.
    const DuplicateCase cases[] = {
        {"characters",
         TwiceOn<CharacterDatas>(R"({"characters":[{"characterIndex":7},{"characterIndex":7}]})",
                                 [](const CharacterDatas& t) { t.GetCharacter(8); }),
         "characters: duplicate characterIndex 7"},
        {"stages",
         TwiceOn<StageDatas>(R"({"stages":[{"stage":7},{"stage":7}]})",
                             [](const StageDatas& t) { t.GetStages(8); }),
         "stages: duplicate stage 7"},
        {"dailyStages",
         TwiceOn<DailyStageDatas>(
             R"({"dailyStages":[{"modeNumber":5,"stage":7},{"modeNumber":5,"stage":7}]})",
             [](const DailyStageDatas& t) { t.GetStageCount(5); }),
         "dailyStages: duplicate stage 7 of modeNumber 5"},
        {"stageRewards",
         TwiceOn<StageRewardDatas>(R"({"stageRewards":[{"stage":7},{"stage":7}]})",
                                   [](const StageRewardDatas& t) { t.GetStage(8); }),
         "stageRewards: duplicate stage 7"},
        {"camera",
         TwiceOn<CameraData>(R"({"camera":[{"idx":7},{"idx":7}]})",
                             [](const CameraData& t) { t.GetCameraData(8); }),
         "camera: duplicate idx 7"},
        {"unitGacha",
         TwiceOn<UnitGachaData>(R"({"unitGacha":[{"idx":7},{"idx":7}]})",
                                [](const UnitGachaData& t) { t.GetUnitGachaData(8); }),
         "unitGacha: duplicate idx 7"},
        {"skills",
         TwiceOn<UnitSkillData>(R"({"skills":[{"skillIndex":7},{"skillIndex":7}]})",
                                [](const UnitSkillData& t) { t.GetSkillData(8); }),
         "skills: duplicate skillIndex 7"},
        {"skillBuffs",
         TwiceOn<SkillBuffData>(R"({"skillBuffs":[{"skillBuffId":7},{"skillBuffId":7}]})",
                                [](const SkillBuffData& t) { t.GetSkillBuffData(8); }),
         "skillBuffs: duplicate skillBuffId 7"},
        {"formation",
         TwiceOn<FormationData>(R"({"formation":[{"idx":7},{"idx":7}]})",
                                [](const FormationData& t) { t.GetFormationDataList(); }),
         "formation: duplicate idx 7"},
        {"gachaBox",
         TwiceOn<GachaBoxDatas>(R"({"gachaBox":[{"pkgCode":7},{"pkgCode":7}]})",
                                [](const GachaBoxDatas& t) { t.GetGachaBoxData(7); }),
         "gachaBox: duplicate pkgCode 7"},
        {"shopItems",
         TwiceOn<ShopItemData>(R"({"shopItems":[{"shopIndex":7},{"shopIndex":7}]})",
                               [](const ShopItemData& t) { t.GetShopItem(8); }),
         "shopItems: duplicate shopIndex 7"},
        {"abilityset",
         TwiceOn<SkillAbilibySetData>(
             R"({"abilityset":[{"skillid":7},{"skillid":7}]})",
             [](const SkillAbilibySetData& t) { t.GetSkillAbailitySet(8); }),
         "abilityset: duplicate skillid 7"},
        {"abilities (keyed by abilityEx)",
         TwiceOn<UnitSkillAbilityData>(
             R"({"abilities":[{"abilityIndex":1,"abilityEx":7},{"abilityIndex":2,"abilityEx":7}]})",
             [](const UnitSkillAbilityData& t) { t.GetSkillAbailable(8); }),
         "abilities: duplicate abilityEx 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The whole message is compared, so the table, the column and the repeated key must all be
        // named.
        EXPECT_EQ(LookupErrorOf(c.lookup), c.message);
    }
}

TEST(StaticTableLookup, IndexedLookupsFindTheirRowOrNothing) {
    const auto skills =
        Read<UnitSkillData>(R"({"skills":[{"skillIndex":3,"coolTime":2.5},{"skillIndex":9}]})");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(skills.GetSkillData(3), nullptr);
    EXPECT_EQ(skills.GetSkillData(3)->coolTime, 2.5f);
    // A character slot holding 0 or an absent index gets no skill row.
    EXPECT_EQ(skills.GetSkillData(0), nullptr);
    // 4 lies between the keys 3 and 9: the match is exact, not the nearest row.
    EXPECT_EQ(skills.GetSkillData(4), nullptr);

    const auto abilities = Read<UnitSkillAbilityData>(
        R"({"abilities":[{"abilityIndex":1,"abilityEx":1005,"value":12}]})");
    // 1 is the row's abilityIndex. The index is keyed by abilityEx, so only 1005 finds the row.
    EXPECT_EQ(abilities.GetSkillAbailable(1), nullptr);
    ASSERT_NE(abilities.GetSkillAbailable(1005), nullptr);
    EXPECT_EQ(abilities.GetSkillAbailable(1005)->value, 12);

    const auto formations =
        Read<FormationData>(R"({"formation":[{"idx":3,"formationG1":4},{"idx":1}]})");
    const auto& list = formations.GetFormationDataList();
    ASSERT_EQ(list.size(), 2u);
    // The list is ordered by idx, not by file order: the row with idx 3 stands first in the JSON,
    // yet iteration starts at 1.
    EXPECT_EQ(list.begin()->first, 1);
    EXPECT_EQ(formations.GetFormationData(3)->formationG1, 4);

    const auto gacha = Read<UnitGachaData>(R"({"unitGacha":[{"idx":2,"stageEnd":9}]})");
    EXPECT_EQ(gacha.GetUnitGachaList().size(), 1u);
    EXPECT_EQ(gacha.GetUnitGachaData(2)->stageEnd, 9);
}

TEST(StaticTableLookup, LookupsThatRequireTheirKeyReportItsAbsence) {
    const auto stages = Read<StageDatas>(R"({"stages":[{"stage":1},{"stage":2}]})");
    EXPECT_EQ(stages.GetStage(2).stage, 2);
    // GetStage returns a reference and so has no way to say "none"; it throws. GetStages returns a
    // pointer and answers the same key with null.
    EXPECT_EQ(LookupErrorOf([&] { stages.GetStage(3); }), "stages: no stage 3");
    EXPECT_EQ(stages.GetStages(3), nullptr);
    EXPECT_EQ(stages.GetStageCount(), 2);

    const auto daily = Read<DailyStageDatas>(
        R"({"dailyStages":[{"modeNumber":5,"stage":1},{"modeNumber":5,"stage":2},
                           {"modeNumber":6,"stage":1,"sceneData":"gem"}]})");
    EXPECT_EQ(daily.GetDailyStage(6, 1).sceneData, "gem");
    // Counts the stages of one mode: mode 5 has two rows, while the third row belongs to mode 6.
    EXPECT_EQ(daily.GetStageCount(5), 2);
    EXPECT_EQ(LookupErrorOf([&] { daily.GetStageCount(7); }), "dailyStages: no modeNumber 7");
    // The mode is looked up before the stage, so an unknown mode is what gets reported even when a
    // stage was asked for too.
    EXPECT_EQ(LookupErrorOf([&] { daily.GetDailyStage(7, 1); }), "dailyStages: no modeNumber 7");
    EXPECT_EQ(LookupErrorOf([&] { daily.GetDailyStage(6, 2); }),
              "dailyStages: no stage 2 of modeNumber 6");

    const auto boxes = Read<GachaBoxDatas>(R"({"gachaBox":[{"pkgCode":1}]})");
    EXPECT_EQ(LookupErrorOf([&] { boxes.GetGachaBoxData(2); }), "gachaBox: no pkgCode 2");
}

TEST(StaticTableLookup, ItemIndexKeepsTheFirstRowWhileScansKeepTheLast) {
    // Item 5 appears twice with different groups and rarities, so each answer below shows which of
    // its rows was used. Unlike the strict indexes, this one accepts the repeat without an error.
    const auto items = Read<ItemDatas>(R"({"items":[
        {"itemIndex":5,"itemType":"s","Unit_Group":11,"rarity":1},
        {"itemIndex":6,"itemType":"s","Unit_Group":11},
        {"itemIndex":5,"itemType":"s","Unit_Group":12,"rarity":2},
        {"itemIndex":7,"itemType":"c","Unit_Group":13}]})");
    EXPECT_EQ(items.GetItem(5)->rarity, 1);
    EXPECT_TRUE(items.ExsistCheck(7));
    EXPECT_FALSE(items.ExsistCheck(8));
    // The scan goes on past the first match: item 5 is in group 11 and then in group 12, and the
    // later row gives 12.
    EXPECT_EQ(items.FindHeroPieceGroup(5), 12);
    // Items 5 and 6 both belong to group 11; the later row wins, giving 6.
    EXPECT_EQ(items.FindHeroPiece(11), 6);
    EXPECT_EQ(items.FindHeroPiece(13), 0);  // not a hero piece
    // Item 7 exists, but its type is "c" and not "s", so it has no hero group and the answer is 0.
    EXPECT_EQ(items.FindHeroPieceGroup(7), 0);
}

TEST(StaticTableLookup, ScansReturnTheLastMatchingRow) {
    struct Case {
        // The lookups return different row types, so each case picks one int out of its row. The
        // lambdas hold references to the tables, which therefore must be declared before the array
        // and live as long as it.
        const char* name;
        std::function<int()> lookup;
        int expected;
    };
    // The pair rarity 4, level 2 stands on both sides of a level 3 row, so the repeats are not
    // neighbours. The last one must win in each column: 150 gold, 2 gems and 4 pieces.
    const auto heroLevels = Read<HeroLevelData>(R"({"herolevel":[
        {"rarity":4,"level":2,"upgradegold":100,"upgradegem":1,"heropiece":3},
        {"rarity":4,"level":3,"upgradegold":200},
        {"rarity":4,"level":2,"upgradegold":150,"upgradegem":2,"heropiece":4}]})");
    const auto profiles = Read<ProfileItemData>(
        R"({"profileItems":[{"itemId":1,"itemType":1},{"itemId":1,"itemType":2}]})");
    const auto pets =
        Read<PetData>(R"({"pet":[{"unitGroup":8,"amount":1},{"unitGroup":8,"amount":2}]})");
    const auto expeditions =
        Read<ExpeditionData>(R"({"expedition":[{"idx":1,"duration":4},{"idx":1,"duration":8}]})");
    const auto bossRewards = Read<BossRewardData>(
        R"({"bossReward":[{"bossId":9,"addGold":1},{"bossId":9,"addGold":2}]})");
    // shopIndex must be unique, but itemCode may repeat: two offers can sell the same item, and
    // the search by item code returns the later.
    const auto shop = Read<ShopItemData>(
        R"({"shopItems":[{"shopIndex":1,"itemCode":5,"order":1},{"shopIndex":2,"itemCode":5,"order":2}]})");
    const Case cases[] = {
        {"hero upgrade gold", [&] { return heroLevels.GetUpgradeCoin(4, 2); }, 150},
        {"hero upgrade gems", [&] { return heroLevels.GetUpgradeGem(4, 2); }, 2},
        {"hero pieces", [&] { return heroLevels.GetHeroNeedPiece(4, 2); }, 4},
        {"hero level row", [&] { return heroLevels.GetHeroLevel(4, 3)->upgradegold; }, 200},
        {"hero upgrade of an absent pair", [&] { return heroLevels.GetUpgradeCoin(5, 2); }, 0},
        {"profile item", [&] { return profiles.GetProfile(1)->itemType; }, 2},
        {"pet", [&] { return pets.GetPetData(8)->amount; }, 2},
        {"expedition", [&] { return expeditions.GetExpeditionData(1)->duration; }, 8},
        {"boss reward", [&] { return bossRewards.GetBossRewardData(9)->addGold; }, 2},
        {"shop item by item code", [&] { return shop.GetShopItemByItemIndex(5)->order; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookup(), c.expected);
    }
    EXPECT_EQ(profiles.GetProfile(2), nullptr);
    EXPECT_EQ(pets.GetPetData(9), nullptr);
    EXPECT_EQ(expeditions.GetExpeditionData(2), nullptr);
    EXPECT_EQ(bossRewards.GetBossRewardData(1), nullptr);
    // The row lookup reports an absent pair as null, whereas GetUpgradeCoin above answers 0 for
    // the same pair. A caller of the cost lookup cannot tell "free" from "not in the table".
    EXPECT_EQ(heroLevels.GetHeroLevel(5, 2), nullptr);
}

TEST(StaticTableLookup, ShopListsFilterInFileOrder) {
    // Each row differs from its neighbours in one or two filter columns, so a filter that ignored
    // its column would change a list below.
    const auto shop = Read<ShopItemData>(R"({"shopItems":[
        {"shopIndex":1,"itemType":"x","payType":"r","category":3,"sellStatus":"on"},
        {"shopIndex":2,"itemType":"x","payType":"g","category":3,"sellStatus":"off"},
        {"shopIndex":3,"itemType":"x","payType":"r","category":6,"sellStatus":"on"}]})");
    // Reduces the rows to their keys, so one comparison covers both which rows were chosen and
    // their order.
    auto indexes = [](const std::vector<const ShopItem*>& rows) {
        std::vector<int> out;
        for (const ShopItem* row : rows) {
            out.push_back(row->shopIndex);
        }
        return out;
    };
    EXPECT_EQ(indexes(shop.GetShopItemsType("x", "r")), (std::vector<int>{1, 3}));
    EXPECT_EQ(indexes(shop.GetShopItemsCategory(3, std::string("on"))), (std::vector<int>{1}));
    // Without a status the category alone decides, so the row marked "off" is listed too; with
    // "on" it drops out.
    EXPECT_EQ(indexes(shop.GetShopItemsCategory(3, std::nullopt)), (std::vector<int>{1, 2}));
    EXPECT_EQ(shop.GetShopItem(2)->payType, "g");
}

TEST(StaticTableLookup, CharacterTiersLaterRowWinsForARepeatedGroupAndTier) {
    const auto table = Read<CharacterDatas>(R"({"characters":[
        {"characterIndex":11,"unitGroup":1,"tier":1},
        {"characterIndex":12,"unitGroup":1,"tier":2},
        {"characterIndex":13,"unitGroup":1,"tier":2}]})");
    // From tier 1 the next tier is 2, which both 12 and 13 claim; the later row, 13, is returned.
    EXPECT_EQ(table.GetNextTierCharacterIndex(11, false), 13);
    // Row 12 lost its place in the tier index but can still be found by its own characterIndex, so
    // going down from it works.
    EXPECT_EQ(table.GetPrevTierCharacterIndex(12), 11);
}

namespace {

// Army group 1 with tiers 1 to 10, hero group 2 with tiers 1 to 16, group 3 without tier 1 and
// with a gap after tier 2.
CharacterDatas TierTable() {
    // Collects the rows as JSON text, so the table goes through the same parsing as the others.
    std::string rows;
    auto add = [&rows](int group, int tier, int unitType) {
        if (!rows.empty()) {
            rows += ",";
        }
        // The characterIndex encodes its position: group * 100 + tier, so group 2 at tier 15 is
        // 215. The expected values in the tests below can be read the same way.
        rows += R"({"characterIndex":)" + std::to_string(group * 100 + tier) + R"(,"unitGroup":)" +
                std::to_string(group) + R"(,"tier":)" + std::to_string(tier) + R"(,"unitType":)" +
                std::to_string(unitType) + "}";
    };
    // One tier more than the army cap of 9. Without that row, the end of the data would stop the
    // navigation and the cap would go untested. The hero group goes one past its cap of 15 for the
    // same reason.
    for (int tier = 1; tier <= 10; ++tier) {
        add(1, tier, 1);
    }
    for (int tier = 1; tier <= 16; ++tier) {
        add(2, tier, 2);
    }
    add(3, 2, 1);
    add(3, 4, 1);
    return Read<CharacterDatas>(R"({"characters":[)" + rows + "]}");
}

}  // namespace

TEST(StaticTableLookup, TierNavigationStopsAtTheCaps) {
    // The table and the cases below spell out tiers around these caps as literals. A changed cap
    // stops the build here instead of leaving cases that no longer sit on the edge.
    static_assert(GameBalance::MAX_UNITMERGE_COUNT == 9 && GameBalance::HERO_MAX_LEVEL == 15);
    const CharacterDatas table = TierTable();
    struct Case {
        const char* name;
        int characterIndex;
        bool isHero;
        int next;
    };
    // The isHero argument picks the cap, not the row's unitType: 209 leads to 210 as a hero but
    // gives -1 when read with the army cap. A gap is not skipped either: from 302 the wanted tier
    // is 3, which is absent, so the answer is -1 although tier 4 exists.
    const Case cases[] = {
        {"army tier 8 merges into tier 9", 108, false, 109},
        {"army tier 9 is the cap although tier 10 exists", 109, false, -1},
        {"army tier 10 is past the cap", 110, false, -1},
        {"hero tier 9 goes on to tier 10", 209, true, 210},
        {"hero tier 14 reaches the cap", 214, true, 215},
        {"hero tier 15 is the cap although tier 16 exists", 215, true, -1},
        {"a hero read with the army cap stops at 9", 209, false, -1},
        {"missing next tier", 302, false, -1},
        {"unknown character", 999, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.GetNextTierCharacterIndex(c.characterIndex, c.isHero), c.next);
    }
    EXPECT_EQ(table.GetPrevTierCharacterIndex(101), -1);
    EXPECT_EQ(table.GetPrevTierCharacterIndex(216), 215);  // no cap going down
    // Going down from tier 4 looks for tier 3 and nothing else, so tier 2 is not offered in its
    // place.
    EXPECT_EQ(table.GetPrevTierCharacterIndex(304), -1);
    EXPECT_EQ(table.GetPrevTierCharacterIndex(999), -1);
}

TEST(StaticTableLookup, TierNavigationHoldsAtTheEdgesOfTheIntRange) {
    // Without care the tier below the lowest int wraps around to the highest.
    const auto table = Read<CharacterDatas>(
        R"({"characters":[{"characterIndex":501,"unitGroup":5,"tier":-2147483648},)"
        R"({"characterIndex":502,"unitGroup":5,"tier":2147483647},)"
        R"({"characterIndex":503,"unitGroup":5,"tier":2147483646},)"
        R"({"characterIndex":504,"unitGroup":5,"tier":-2147483647}]})");
    // Row 502 holds the highest int as its tier, so a wrapped subtraction would find a real row
    // and return 502 instead of -1.
    EXPECT_EQ(table.GetPrevTierCharacterIndex(501), -1);
    EXPECT_EQ(table.GetPrevTierCharacterIndex(504), 501);
    EXPECT_EQ(table.GetPrevTierCharacterIndex(502), 503);
    // The step up from the lowest int is an ordinary one: -2147483648 + 1 is the tier of row 504,
    // far below the cap.
    EXPECT_EQ(table.GetNextTierCharacterIndex(501, false), 504);
    // Adding 1 to the highest int would overflow, which is undefined for a signed int. The
    // expected answer is -1, as for other tiers past the cap.
    EXPECT_EQ(table.GetNextTierCharacterIndex(502, true), -1);
    EXPECT_EQ(table.GetNextTierCharacterIndex(503, false), -1);
    // The maximum is taken over both negative and positive tiers and comes back without being cut
    // to a cap.
    EXPECT_EQ(table.GetCharacterMaxLevel(5), 2147483647);
}

TEST(StaticTableLookup, FirstTierAndMaxTierOfAGroup) {
    const CharacterDatas table = TierTable();
    // The character's own tier does not matter, just its group: 107 is in group 1, whose tier 1
    // row is 101.
    EXPECT_EQ(table.GetFirstTierCharacterIndex(107), 101);
    EXPECT_EQ(table.GetFirstTierCharacterIndex(216), 201);
    // A group without a tier-1 row has no first tier.
    EXPECT_EQ(table.GetFirstTierCharacterIndex(304), -1);
    EXPECT_EQ(table.GetFirstTierCharacterIndex(999), -1);
    EXPECT_EQ(table.FindHeroFirstByUnitGroup(2)->characterIndex, 201);
    EXPECT_EQ(table.FindHeroFirstByUnitGroup(3), nullptr);
    EXPECT_EQ(table.FindHeroFirstByUnitGroup(4), nullptr);
    // The highest tier present in the rows is returned, without the navigation caps: 10 for the
    // army group and 16 for the hero group.
    EXPECT_EQ(table.GetCharacterMaxLevel(1), 10);
    EXPECT_EQ(table.GetCharacterMaxLevel(2), 16);
    // Group 3 has two rows, at tiers 2 and 4: the result is the highest tier, not the number of
    // rows.
    EXPECT_EQ(table.GetCharacterMaxLevel(3), 4);
    // No row has group 4, and the answer is 0, not the -1 that the index lookups use.
    EXPECT_EQ(table.GetCharacterMaxLevel(4), 0);
}

TEST(StaticTableLookup, CollectionListsFilterAndOrderTierOneRows) {
    const auto table = Read<CharacterDatas>(R"({"characters":[
        {"characterIndex":1,"unitType":1,"unitGroup":1,"tier":1,"rarity":1},
        {"characterIndex":2,"unitType":1,"unitGroup":1,"tier":2,"rarity":1},
        {"characterIndex":3,"unitType":2,"unitGroup":2,"tier":1,"rarity":3},
        {"characterIndex":4,"unitType":1,"unitGroup":3,"tier":1,"rarity":2,"illustratedbook":1},
        {"characterIndex":5,"unitType":1,"unitGroup":4,"tier":1,"rarity":2},
        {"characterIndex":6,"unitType":2,"unitGroup":5,"tier":1,"rarity":3}]})");
    auto indexes = [](const std::vector<const CharacterData*>& rows) {
        std::vector<int> out;
        for (const CharacterData* row : rows) {
            out.push_back(row->characterIndex);
        }
        return out;
    };
    // Higher rarity comes first: 3 and 6 have rarity 3, 5 has 2 and 1 has 1, with equals in file
    // order. Row 2 is missing because it is tier 2, and row 4 because its illustratedbook is 1.
    EXPECT_EQ(indexes(table.GetCollectionList()), (std::vector<int>{3, 6, 5, 1}));
    // Out of the book, but still in the per-type lists.
    EXPECT_EQ(indexes(table.GetNormalCollectionList()), (std::vector<int>{4, 5, 1}));
    // unitType 2 marks the heroes here. Together the two per-type lists hold the five tier 1 rows,
    // including the one left out of the common list.
    EXPECT_EQ(indexes(table.GetHeroCollectionList()), (std::vector<int>{3, 6}));
    EXPECT_EQ(&table.GetCollectionList(), &table.GetCollectionList());  // cached
}

TEST(StaticTableLookup, OwnedListsKeepEachGroupOnceAtItsHighestTier) {
    const auto table = Read<CharacterDatas>(R"({"characters":[
        {"characterIndex":13,"unitType":1,"unitGroup":1,"tier":3},
        {"characterIndex":15,"unitType":1,"unitGroup":1,"tier":5},
        {"characterIndex":21,"unitType":1,"unitGroup":2,"tier":1},
        {"characterIndex":31,"unitType":1,"unitGroup":3,"tier":5,"illustratedbook":1},
        {"characterIndex":41,"unitType":2,"unitGroup":4,"tier":2},
        {"characterIndex":42,"unitType":2,"unitGroup":4,"tier":4}]})");
    // Two tiers of one army group with another group between them, an army unit with
    // illustratedbook 1, two tiers of one hero group, and 99, which has no row and must be passed
    // over without an error.
    const std::vector<int> owned = {13, 21, 15, 31, 41, 42, 99};
    std::vector<int> armies;
    for (const CharacterData* row : table.GetHaveNormalCollectionList(owned)) {
        armies.push_back(row->characterIndex);
    }
    // Group 1 is owned as 13 and 15; tier 5 beats tier 3, so 15 stands for the group. 31 is left
    // out, though the count below includes it.
    EXPECT_EQ(armies, (std::vector<int>{15, 21}));
    EXPECT_EQ(table.GetNormalCount(owned), 4);  // every owned army unit, 31 included
    // Counts owned units, not groups: 41 and 42 make 2, while the list checked next has one entry
    // for their shared group.
    EXPECT_EQ(table.GetHeroCount(owned), 2);
    ASSERT_EQ(table.GetHaveHeroCollectionList(owned).size(), 1u);
    // Of the two owned rows in group 4 the higher tier is returned, 42 at tier 4.
    EXPECT_EQ(table.FindHaveCharacter(4, owned)->characterIndex, 42);
    EXPECT_EQ(table.FindHaveCharacter(1, owned), nullptr);  // an army group
    EXPECT_TRUE(table.GetHaveNormalCollectionList({}).empty());
}

TEST(StaticTableLookup, CopiedTablesAnswerFromTheirOwnRows) {
    auto original = Read<UnitSkillData>(R"({"skills":[{"skillIndex":1,"coolTime":1}]})");
    ASSERT_NE(original.GetSkillData(1), nullptr);  // builds the original's index
    UnitSkillData copy = original;
    // Changed after copying, so that the two tables now disagree about the same key.
    copy.skills[0].coolTime = 5;
    // Compares addresses, not just values: an index copied along with its row pointers would still
    // lead into the original's rows. The last check shows the reverse, that the original kept its
    // cool time of 1.
    EXPECT_EQ(copy.GetSkillData(1), &copy.skills[0]);
    EXPECT_EQ(original.GetSkillData(1)->coolTime, 1);
}

TEST(StaticTableLookup, SeasonRewardsByRankFromTheSeasonOfTheType) {
    // Season 1100 stands first in the file, yet type 1 reads season 1000 and type 2 reads 1100.
    // The type therefore chooses the season, whatever the row order.
    SeasonRewardData table = Read<SeasonRewardData>(R"({"rewardItems":[
        {"id":1,"seasonId":1100,"rankHigh":1,"rewardItemIndex":77,"amount":1},
        {"id":2,"seasonId":1000,"rankHigh":1,"rewardItemIndex":55,"amount":3,"addGem":10,"addGold":20},
        {"id":3,"seasonId":1000,"rankHigh":10,"rewardItemIndex":0,"amount":5,"addGem":0,"addGold":7},
        {"id":4,"seasonId":1000,"rankHigh":50,"rewardItemIndex":56,"amount":0}]})");
    using List = std::vector<RewardItem>;
    ASSERT_NE(table.GetReward(1, 1), nullptr);
    // One row becomes up to three entries, in a fixed order: the item, then the gems as the cash
    // item, then the gold as the coin item.
    EXPECT_EQ(
        *table.GetReward(1, 1),
        (List{{55, 3}, {GameBalance::ITEMINDEX_CASH, 10}, {GameBalance::ITEMINDEX_COIN, 20}}));
    // rankHigh is the last rank a row covers, so rank 2 is past the row ending at 1 and falls to
    // the one ending at 10. Its item index 0 and its 0 gems produce no entries, leaving the 7
    // gold.
    EXPECT_EQ(*table.GetReward(2, 1), (List{{GameBalance::ITEMINDEX_COIN, 7}}));
    // Rank 11 falls to the row ending at 50, whose item has amount 0. The result is an empty list,
    // not null: the rank is covered but earns nothing.
    EXPECT_EQ(*table.GetReward(11, 1), List{});  // a reward of nothing
    // 50 is the last rank covered, so 51 has no row and the pointer is null.
    EXPECT_EQ(table.GetReward(51, 1), nullptr);
    EXPECT_EQ(*table.GetReward(1, 2), (List{{77, 1}}));
    // Season 1100 covers just rank 1, and the rows of season 1000 are not used to fill the gap.
    EXPECT_EQ(table.GetReward(2, 2), nullptr);

    SeasonRewardData empty;
    EXPECT_EQ(empty.GetReward(1, 1), nullptr);
}

TEST(StaticTableLookup, WavesByPosition) {
    const auto waves = Read<WaveDatas>(
        R"({"waveDatas":[{"waveMapIndex":1,"waves":[{"waveIndex":4,"monsters":[{"monsterIndex":9},{}]}]}]})");
    EXPECT_EQ(waves.GetWaveMapCount(), 1);
    // The argument is a position from 0, not the waveMapIndex: the one map has waveMapIndex 1 but
    // stands at position 0, so 1 is out of range.
    EXPECT_EQ(waves.GetWaveMapData(1), nullptr);
    EXPECT_EQ(waves.GetWaveMapData(-1), nullptr);
    const WaveMapData* map = waves.GetWaveMapData(0);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWaveCount(), 1);
    EXPECT_EQ(map->GetWaveData(1), nullptr);
    // The wave with waveIndex 4 is likewise reached at position 0. An empty monster object still
    // counts as a monster, giving 2.
    EXPECT_EQ(map->GetWaveData(0)->GetMonsterCount(), 2);
}

// Fixes the current time for the date lookups, which fall back to it when they have no row to
// answer from.
class ArenaDates : public ::testing::Test {
protected:
    void SetUp() override {
        // Lies years after the dates in the tables below, so a result of 2030-06-01 can only be
        // the fallback.
        platform::DateTime::SetNowProviderForTests([] { return platform::DateTime(2030, 6, 1); });
    }
    // The provider is shared static state. GoogleTest runs TearDown even after a failed check, so
    // the fixed time does not leak into later tests.
    void TearDown() override { platform::DateTime::SetNowProviderForTests({}); }
};

TEST_F(ArenaDates, SeasonDatesComeFromTheFirstRowOfTheSeason) {
    // The two rows of arena 1 have different dates, so the result shows which was read. The rows
    // also mix three spellings: with a space, with a T, and month/day/year.
    const auto arena = Read<ArenaData>(R"({"arena":[
        {"arena":1,"tier":1,"start":"2027-01-04 00:00:00","end":"2027-01-31 23:59:59"},
        {"arena":1,"tier":2,"start":"2027-01-05 00:00:00","end":"2027-02-01 00:00:00"},
        {"arena":2,"start":"2027-02-01T00:00:00","end":"02/28/2027 23:59:59"}]})");
    EXPECT_EQ(arena.FindStartDate(1), platform::DateTime(2027, 1, 4));
    EXPECT_EQ(arena.FindEndDate(1), platform::DateTime(2027, 1, 31, 23, 59, 59));
    EXPECT_EQ(arena.FindEndDate(2), platform::DateTime(2027, 2, 28, 23, 59, 59));
    // An unknown season is not an error here: both lookups answer with the current time.
    EXPECT_EQ(arena.FindStartDate(3), platform::DateTime(2030, 6, 1));
    EXPECT_EQ(arena.FindEndDate(3), platform::DateTime(2030, 6, 1));
}

TEST_F(ArenaDates, NearestStartPrefersTheEarlierRowOnATie) {
    const auto arena = Read<ArenaData>(R"({"arena":[
        {"arena":1,"start":"2027-01-10 00:00:00"},
        {"arena":2,"start":"2027-01-20 00:00:00"},
        {"arena":3,"start":"2027-01-01 00:00:00"}]})");
    // January 15 is five days from both the 10th and the 20th; the row that comes first in the
    // table wins.
    EXPECT_EQ(arena.FindCloseDate(platform::DateTime(2027, 1, 15)),
              platform::DateTime(2027, 1, 10));
    // One day later the distances are 6 and 4 days, so the start still to come is nearer than the
    // one already past.
    EXPECT_EQ(arena.FindCloseDate(platform::DateTime(2027, 1, 16)),
              platform::DateTime(2027, 1, 20));
    // A date before all the starts still gets an answer, the nearest one, though its row stands
    // last.
    EXPECT_EQ(arena.FindCloseDate(platform::DateTime(2026, 1, 1)), platform::DateTime(2027, 1, 1));
    EXPECT_EQ(ArenaData{}.FindCloseDate(platform::DateTime(2027, 1, 1)),
              platform::DateTime(2030, 6, 1));
}

TEST_F(ArenaDates, AStartOrEndThatIsNoDateIsAnError) {
    // Parsing the table accepts text that is no date; the error appears when a lookup needs the
    // value. The message names the column, the text and the arena, so the row can be found.
    const auto arena = Read<ArenaData>(R"({"arena":[{"arena":1,"start":"soon","end":""}]})");
    EXPECT_EQ(LookupErrorOf([&] { arena.FindStartDate(1); }),
              "arena: start \"soon\" of arena 1 is not a date");
    EXPECT_EQ(LookupErrorOf([&] { arena.FindEndDate(1); }),
              "arena: end \"\" of arena 1 is not a date");
    // The search for the nearest start reads the start column itself, so a bad value there is
    // reported and not skipped.
    EXPECT_EQ(LookupErrorOf([&] { arena.FindCloseDate(platform::DateTime(2027, 1, 1)); }),
              "arena: start \"soon\" of arena 1 is not a date");
}
