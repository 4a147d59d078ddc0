// GameBalance over the packed starter content and over damaged resource folders, and a check
// that the starter content holds together: every reference between tables leads to a row.

#include "app/ContentCheck.h"
#include "support/GameHarness.h"
#include "tables/ArenaData.h"
#include "tables/BanwordData.h"
#include "tables/BossRewardData.h"
#include "tables/CameraData.h"
#include "tables/CharacterDatas.h"
#include "tables/EncryptAES.h"
#include "tables/ExpeditionData.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/PlayerExpData.h"
#include "tables/ProfileItemData.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"
#include "tables/UnitGachaData.h"
#include "tables/UnitSkillData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resource names without their extension. The packed folder must hold exactly this set besides the
// language tables, so a table added to or removed from the content has to be changed here too.
const char* const kResources[] = {
    "characters", "newstages", "dailystages", "newstagerewards", "items",     "skills",
    "skillBuffs", "newCamera", "herolevel",   "arena",           "playerexp", "profileitems",
    "pet",        "unitGacha", "expedition",  "bossreward",      "formation", "banwords",
};

// Binary mode keeps cipher bytes unchanged; a file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, and closes it on return, so a load right afterwards sees the new bytes.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A load that returns false without throwing also gives "(no error)", which contains no resource
// name, so the callers' searches fail on it. Exceptions of other types pass through and fail the
// test.
std::string ErrorOf(GameBalance& balance) {
    try {
        balance.LoadLocalJsons();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

// gtest builds a new fixture for each test, so each has its own temporary folder and damage done
// in one test does not reach the next.
class GameBalanceTest : public ::testing::Test {
protected:
    // A copy of the built resource folder that a test may damage.
    fs::path CopyOfResources() {
        // Call this once per test: without an overwrite option, a second copy onto the same files
        // raises an error.
        fs::copy(ZUG_GAME_RESOURCES, copy_.Path() / "resources", fs::copy_options::recursive);
        return copy_.Path() / "resources";
    }

    // Booted with the build settings only: the tests load the tables themselves.
    static testsupport::GameHarnessOptions On(const fs::path& resources) {
        // With the tables not loaded at boot, a test can see the state before the first load and
        // damage a resource ahead of it.
        testsupport::GameHarnessOptions options = testsupport::SettingsOnly();
        options.resources = resources;
        return options;
    }

private:
    // As a member it outlives the harness, which is a local of the test body and reads from this
    // folder.
    testsupport::TempDir copy_;
};

}  // namespace

TEST_F(GameBalanceTest, PackedTablesAreTheClientsCipherOfTheContentText) {
    testsupport::GameHarness harness(On(ZUG_GAME_RESOURCES));  // the cipher key and vector
    // Sets compare by content, so the order in which the directory lists its files does not
    // matter.
    std::set<std::string> packed;
    for (const auto& entry : fs::directory_iterator(fs::path(ZUG_GAME_RESOURCES) / "json")) {
        // The language tables come from the texts, not from the static tables.
        const std::string name = entry.path().stem().string();
        if (!name.starts_with("Localization_"))
            packed.insert(name);
    }
    EXPECT_EQ(packed, std::set<std::string>(std::begin(kResources), std::end(kResources)));
    // What the packer writes of each table: its text, with the member names that the reference
    // list maps replaced by their values.
    const fs::path content(ZUG_CONTENT_DIR);
    // Maps each table's name to its checked text, the same names as in kResources.
    const std::map<std::string, std::string> texts =
        app::ContentCheck::FromFile(content / "references.json")
            .Check(content / "tables", content / "assets");
    for (const char* name : kResources) {
        SCOPED_TRACE(name);
        // Stops the test here, since at() below would throw for a missing name.
        ASSERT_TRUE(texts.contains(name));
        const std::string& text = texts.at(name);
        const std::string bytes =
            ReadText(fs::path(ZUG_GAME_RESOURCES) / "json" / (std::string(name) + ".bytes"));
        // Key and vector are fixed, so equal text gives equal cipher bytes and the packed file can
        // be compared byte for byte.
        const auto expected = EncryptAES::Encrypt256(text);
        EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));
    }
}

TEST_F(GameBalanceTest, LoadsTheStarterContentOnce) {
    testsupport::GameHarness harness(On(ZUG_GAME_RESOURCES));
    GameBalance* balance = GameBalance::GetInstance();
    // This is the value before a load; a successful one replaces it with the number of stages, as
    // checked below.
    EXPECT_EQ(balance->ALLSTAGECLEARED, 99999);
    EXPECT_FALSE(balance->isInitialized);

    ASSERT_TRUE(balance->InitData());
    EXPECT_TRUE(balance->isInitialized);
    EXPECT_TRUE(balance->isLoadJsonLoaded);
    // The stage table is dereferenced on the next line, so a missing one must end the test.
    ASSERT_TRUE(GameBalance::stageData);
    EXPECT_EQ(balance->ALLSTAGECLEARED, static_cast<int>(GameBalance::stageData->stages.size()));
    EXPECT_TRUE(
        GameBalance::characterData && GameBalance::dailystagedata && GameBalance::stageRewardData &&
        GameBalance::itemData && GameBalance::unitskilldata && GameBalance::skillbuffdata &&
        GameBalance::cameradata && GameBalance::heroLevelData && GameBalance::arenaData &&
        GameBalance::playerExpData && GameBalance::profileItemData && GameBalance::petData &&
        GameBalance::unithachadata && GameBalance::expeditionData && GameBalance::bossRewardData &&
        GameBalance::banwordData && GameBalance::formationdata);
    // Two tables have no resource.
    EXPECT_FALSE(GameBalance::gachaBoxData);
    // Their absence is expected and does not keep InitData from succeeding.
    EXPECT_FALSE(GameBalance::shopData);

    // The read count and the table's address are noted here so that the repeated calls can be
    // shown to read no resource and build no new table.
    const auto reads = harness.GetEngine().GetResources().LoadCount();
    const auto* characters = GameBalance::characterData.get();
    EXPECT_TRUE(balance->LoadLocalJsons());
    EXPECT_TRUE(balance->InitData());
    EXPECT_EQ(harness.GetEngine().GetResources().LoadCount(), reads);
    EXPECT_EQ(GameBalance::characterData.get(), characters);
}

// Covers a load that runs to its end but finds a required table without rows. It counts as loaded,
// yet its result is false, and later calls repeat that result instead of reading again.
TEST_F(GameBalanceTest, ALoadThatFoundARequiredTableEmptyStaysFailed) {
    const fs::path resources = CopyOfResources();
    const fs::path items = resources / "json" / "items.bytes";
    // Kept as cipher bytes, so it can be written back later without enciphering it again.
    const std::string good = ReadText(items);
    testsupport::GameHarness harness(On(resources));
    // Valid cipher text and valid JSON, so the loader raises no error and the empty row list alone
    // makes the load fail.
    WriteBytes(items, EncryptAES::Encrypt256(R"({"items":[]})"));

    GameBalance* balance = GameBalance::GetInstance();
    EXPECT_FALSE(balance->LoadLocalJsons());
    // Loaded here means that the run finished, not that it succeeded; the return value tells the
    // two apart.
    EXPECT_TRUE(balance->isLoadJsonLoaded);
    EXPECT_EQ(balance->ALLSTAGECLEARED, 99999);

    // Even with the resource mended, the run that failed does not turn into a success.
    WriteBytes(items, std::vector<std::uint8_t>(good.begin(), good.end()));
    EXPECT_FALSE(balance->LoadLocalJsons());
    EXPECT_FALSE(balance->InitData());
    EXPECT_FALSE(balance->isInitialized);
    // The stage count is not taken over from a failed run, although the stage table itself was not
    // damaged.
    EXPECT_EQ(balance->ALLSTAGECLEARED, 99999);
}

// Unlike a finished load with an empty table, an exception leaves the loaded flag unset, so each
// later call tries again and can succeed once the resource is back.
TEST_F(GameBalanceTest, ALoaderErrorLeavesTheLoadUnfinishedAndIsRaisedAgain) {
    const fs::path resources = CopyOfResources();
    const fs::path buffs = resources / "json" / "skillBuffs.bytes";
    // Lies outside the json folder, so the loader does not find it while it waits to be put back.
    const fs::path kept = resources / "skillBuffs.kept";
    fs::rename(buffs, kept);

    testsupport::GameHarness harness(On(resources));
    GameBalance* balance = GameBalance::GetInstance();
    // The message must name the resource, so that the broken table can be told from the others.
    EXPECT_NE(ErrorOf(*balance).find("json/skillBuffs"), std::string::npos);
    EXPECT_FALSE(balance->isLoadJsonLoaded);
    // These three depend on the load order: skills come before skill buffs, and formations after
    // them. Changing the order in the loader changes what is expected here.
    EXPECT_TRUE(GameBalance::unitskilldata);   // loaded before the failing one
    EXPECT_FALSE(GameBalance::skillbuffdata);  // and nothing from it on
    EXPECT_FALSE(GameBalance::formationdata);
    EXPECT_NE(ErrorOf(*balance).find("json/skillBuffs"), std::string::npos);
    EXPECT_FALSE(balance->isInitialized);

    // A damaged resource names itself too.
    WriteBytes(buffs, std::vector<std::uint8_t>(32, 7));
    EXPECT_NE(ErrorOf(*balance).find("json/skillBuffs"), std::string::npos);

    // Nothing was marked loaded, so a later call loads again.
    fs::rename(kept, buffs);
    // The rename has replaced the damaged file with the good one, and the load now gets past skill
    // buffs to the formations behind them.
    EXPECT_TRUE(balance->InitData());
    EXPECT_TRUE(GameBalance::formationdata);
}

// Nearly every check is an EXPECT, so one run reports as many broken rows as it can. ASSERT is
// kept for places where going on would dereference a null pointer.
TEST_F(GameBalanceTest, StarterContentHasNoDanglingReferences) {
    testsupport::GameHarness harness(On(ZUG_GAME_RESOURCES));
    ASSERT_TRUE(GameBalance::GetInstance()->LoadLocalJsons());
    // These refer to the tables that GameBalance holds, so they stay valid as long as nothing in
    // this test loads again.
    const CharacterDatas& characters = *GameBalance::characterData;
    const UnitSkillData& skills = *GameBalance::unitskilldata;
    const SkillBuffData& buffs = *GameBalance::skillbuffdata;
    const ItemDatas& items = *GameBalance::itemData;
    const StageDatas& stages = *GameBalance::stageData;

    // `where` names the row that holds the reference, so a failure shows which table entry to
    // correct.
    auto expectItem = [&](int code, const std::string& where) {
        EXPECT_TRUE(items.ExsistCheck(code)) << where << " names item " << code;
    };
    auto expectCharacter = [&](int index, const std::string& where) {
        EXPECT_NE(characters.GetCharacter(index), nullptr) << where << " names character " << index;
    };

    // Characters: skills and buffs exist; tiers of a group run from 1 without gaps.
    std::map<int, std::set<int>> tiersOfGroup;
    // Each row overwrites the type of its group, so the last row decides; the counts below rely on
    // the rows of a group sharing one type.
    std::map<int, int> typeOfGroup;
    for (const CharacterData& row : characters.characters) {
        const std::string where = "character " + std::to_string(row.characterIndex);
        // Slot 0 means no skill and is skipped here; the normal attack is the one slot that may
        // not be empty, which is checked after the loop.
        for (const int slot :
             {row.normalSlot, row.activeSlot, row.autoskillSlot, row.passiveSlot}) {
            if (slot != 0) {
                EXPECT_NE(skills.GetSkillData(slot), nullptr) << where << " uses skill " << slot;
            }
        }
        EXPECT_NE(row.normalSlot, 0) << where << " has no normal attack";
        if (row.buffSlot != 0) {
            EXPECT_NE(buffs.GetSkillBuffData(row.buffSlot), nullptr)
                << where << " uses buff " << row.buffSlot;
        }
        // 3: a raid boss, fought only in the boss raid.
        EXPECT_TRUE(row.unitType >= 1 && row.unitType <= 3) << where;
        // A set keeps a repeated tier once, and keeps the tiers sorted for the check below.
        tiersOfGroup[row.unitGroup].insert(row.tier);
        typeOfGroup[row.unitGroup] = row.unitType;
    }
    // Count the groups that have the full number of tiers: type 2 for heroes, type 1 for army
    // units.
    int fullHeroGroups = 0;
    int fullArmyGroups = 0;
    for (const auto& [group, tiers] : tiersOfGroup) {
        // The set is sorted, so a lowest tier of 1 and a highest tier equal to the size leave no
        // gap: {1, 2, 3} passes, while {1, 2, 4} has a highest tier of 4 but a size of 3.
        EXPECT_EQ(*tiers.begin(), 1) << "group " << group;
        EXPECT_EQ(*tiers.rbegin(), static_cast<int>(tiers.size())) << "group " << group;
        // The lookup has to agree with the tiers counted from the rows.
        EXPECT_EQ(characters.GetCharacterMaxLevel(group), static_cast<int>(tiers.size()));
        if (typeOfGroup[group] == 2 && tiers.size() == GameBalance::HERO_MAX_LEVEL) {
            ++fullHeroGroups;
        }
        if (typeOfGroup[group] == 1 && tiers.size() == GameBalance::MAX_UNITMERGE_COUNT) {
            ++fullArmyGroups;
        }
    }
    // Shorter groups are allowed, but the content needs at least one hero and one army unit that
    // can reach the top tier.
    EXPECT_GE(fullHeroGroups, 1);
    EXPECT_GE(fullArmyGroups, 1);

    // Stages, daily stages and rewards.
    for (const StageData& stage : stages.stages) {
        EXPECT_FALSE(stage.npcs.empty()) << "stage " << stage.stage;
        for (const NPCData& npc : stage.npcs) {
            expectCharacter(npc.ID, "stage " + std::to_string(stage.stage));
        }
        // The reward loop further down checks the other direction, that each reward belongs to an
        // existing stage.
        EXPECT_NE(GameBalance::stageRewardData->GetStage(stage.stage), nullptr)
            << "stage " << stage.stage << " has no reward";
    }
    // With N stages, each number from 1 to N must be found; a table holding 1, 2 and 4 would fail
    // at 3.
    for (int stage = 1; stage <= stages.GetStageCount(); ++stage) {
        EXPECT_NE(stages.GetStages(stage), nullptr) << "stages run from 1 without gaps";
    }
    for (const DailyStageData& daily : GameBalance::dailystagedata->dailyStages) {
        const std::string where =
            "daily stage " + std::to_string(daily.modeNumber) + "/" + std::to_string(daily.stage);
        // Comparing addresses also catches duplicates: if two rows share a mode and stage, the
        // lookup returns one row for both, and the other row fails.
        EXPECT_EQ(&GameBalance::dailystagedata->GetDailyStage(daily.modeNumber, daily.stage),
                  &daily);
        for (const NPCData& npc : daily.npcs) {
            expectCharacter(npc.ID, where);
        }
    }
    for (const StageRewardData& reward : GameBalance::stageRewardData->stageRewards) {
        const std::string where = "reward of stage " + std::to_string(reward.stage);
        EXPECT_NE(stages.GetStages(reward.stage), nullptr) << where;
        for (const RewardItem& item : reward.items) {
            expectItem(item.rewardItem, where);
            // A reward of zero or fewer pieces would be a row that gives nothing.
            EXPECT_GT(item.amount, 0) << where;
        }
    }

    // Items: what their type letter points at exists.
    for (const ItemData& item : items.items) {
        const std::string where = "item " + std::to_string(item.itemIndex);
        // The same address check as for daily stages: a second row with this code would not be the
        // one the lookup returns.
        EXPECT_EQ(items.GetItem(item.itemIndex), &item) << where << " is listed twice";
        // For these two letters the item code is itself a character code, and the letter must
        // agree with that character's type: "h" with 2, "c" with 1.
        if (item.itemType == "c" || item.itemType == "h") {
            const CharacterData* row = characters.GetCharacter(item.itemIndex);
            ASSERT_NE(row, nullptr) << where;
            EXPECT_EQ(row->unitType, item.itemType == "h" ? 2 : 1) << where;
        } else if (item.itemType == "s") {
            // Here the item points at a unit group rather than a single character, so the group's
            // first hero is looked up.
            const CharacterData* first = characters.FindHeroFirstByUnitGroup(item.Unit_Group);
            ASSERT_NE(first, nullptr) << where;
            EXPECT_EQ(first->unitType, 2) << where;
        } else if (item.itemType == "e") {
            // For this letter the group number is the key of a pet, not of a character. Other
            // letters have no reference to follow.
            EXPECT_NE(GameBalance::petData->GetPetData(item.Unit_Group), nullptr) << where;
        }
    }
    // These codes are constants in the program rather than table references, so the row checks
    // above would not notice if one of them were missing from the items.
    for (const int code : {GameBalance::EGGBOX_LEGEND,        GameBalance::EGGBOX_HIGH,
                           GameBalance::EGGBOX_BASIC,         GameBalance::EGGBOX_EPIC,
                           GameBalance::EGGBOX_FREE,          GameBalance::GATCH_NORMAL1,
                           GameBalance::GATCH_NORMAL2,        GameBalance::GATCH_NORMAL3,
                           GameBalance::GATCH_HIGH,           GameBalance::GATCH_HIGH_MONEY,
                           GameBalance::GATCH_HIGH_HERO,      GameBalance::CHESTBOX_HERO_LEGEND,
                           GameBalance::CHESTBOX_HERO_EPIC,   GameBalance::CHESTBOX_HERO_RARE,
                           GameBalance::CHESTBOX_UNIT_LEGEND, GameBalance::CHESTBOX_UNIT_EPIC,
                           GameBalance::CHESTBOX_UNIT_RARE,   GameBalance::CHESTBOX_NORMAL,
                           GameBalance::CHESTBOX_SILVER,      GameBalance::NAME_CHANGE,
                           GameBalance::NAME_CHANGE_FREE,     GameBalance::NAME_CHANGE_GUILD,
                           GameBalance::PACKAGE_GROWUP,       GameBalance::TICKET_ARENA,
                           GameBalance::TICKET_RAID,          GameBalance::PACKAGE_BEGINNER,
                           GameBalance::PACKAGE_PREMIUM,      GameBalance::GACHA_DAILYDEAL,
                           GameBalance::AD_FREEGOLD,          GameBalance::ITEMINDEX_COIN,
                           GameBalance::ITEMINDEX_CASH}) {
        expectItem(code, "GameBalance");
    }
    // Every hero of the collection grows with its pieces (an enemy hero is not collected).
    for (const CharacterData* hero : characters.GetHeroCollectionList()) {
        // A nonzero value exempts the hero from needing a piece; a result of 0 from the lookup
        // means that no piece was found.
        if (hero->illustratedbook == 0) {
            EXPECT_NE(items.FindHeroPiece(hero->unitGroup), 0)
                << "hero group " << hero->unitGroup << " has no hero piece";
        }
    }

    // Rewards and costs of the other tables.
    for (const Arena& row : GameBalance::arenaData->arena) {
        expectItem(row.rewardItem, "arena " + std::to_string(row.arenaId));
        // The dates are looked up by the row's `arena` number, not its `arenaId`, and the start
        // must be strictly earlier than the end.
        EXPECT_LT(GameBalance::arenaData->FindStartDate(row.arena),
                  GameBalance::arenaData->FindEndDate(row.arena));
    }
    // A reward's item code 0 is no item (the raid screen and the level pass skip it).
    for (const BossReward& row : GameBalance::bossRewardData->bossReward) {
        if (row.rewardItem != 0) {
            expectItem(row.rewardItem, "boss reward " + std::to_string(row.index));
        }
        // The raid state names its boss by the character code, which also finds its rewards.
        expectCharacter(row.bossId, "boss reward " + std::to_string(row.index));
    }
    for (const PlayerExp& row : GameBalance::playerExpData->playerExp) {
        // A level may leave either item out with code 0, so just the nonzero codes are looked up.
        for (const int code : {row.defaultItemId, row.growthItemId}) {
            if (code != 0) {
                expectItem(code, "player level " + std::to_string(row.level));
            }
        }
    }
    for (const Expedition& row : GameBalance::expeditionData->expedition) {
        // The four reward slots are independent: an empty one, code 0, does not end the list.
        for (const int code : {row.reward1, row.reward2, row.reward3, row.reward4}) {
            if (code != 0) {
                expectItem(code, "expedition " + std::to_string(row.idx));
            }
        }
    }
    // A pet's bonus names its currency as 1 (gems) or 2 (gold); the idle chest applies the
    // "idlebox" pets, the gold summon the discount pet 5007.
    int idleGold = 0;
    // Counted apart from gold, because a table with idle pets for just one of the currencies must
    // fail.
    int idleGems = 0;
    for (const Pet& pet : GameBalance::petData->pet) {
        EXPECT_TRUE(pet.currency == 1 || pet.currency == 2)
            << "pet " << pet.unitGroup << " currency " << pet.currency;
        // Currency 2 raises the gold count and any other value the gem count, so a wrong currency
        // is reported by the check above and not here.
        if (pet.content == "idlebox") {
            (pet.currency == 2 ? idleGold : idleGems)++;
        }
    }
    EXPECT_GT(idleGold, 0);
    EXPECT_GT(idleGems, 0);
    EXPECT_NE(GameBalance::petData->GetPetData(5007), nullptr) << "no gold-summon discount pet";
    for (const CharacterData* hero : characters.GetHeroCollectionList()) {
        // Starts at 2 because a row is the cost of an upgrade, and level 1 is where a hero begins.
        // Costs are found by rarity, so heroes of one rarity share their rows.
        for (int level = 2; level <= GameBalance::HERO_MAX_LEVEL; ++level) {
            EXPECT_NE(GameBalance::heroLevelData->GetHeroLevel(hero->rarity, level), nullptr)
                << "no upgrade cost for rarity " << hero->rarity << " level " << level;
        }
    }
    // The views form two runs, 1 to 6 and 11 to 16; the numbers between them are not required.
    for (const int view : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}) {
        EXPECT_NE(GameBalance::cameradata->GetCameraData(view), nullptr) << "camera " << view;
    }
    // Formations are required from 1 to 5 without a gap; further rows would not be noticed.
    for (int formation = 1; formation <= 5; ++formation) {
        EXPECT_NE(GameBalance::formationdata->GetFormationData(formation), nullptr)
            << "formation " << formation;
    }
    // No references are followed for these three tables, so the test asks just that each has some
    // content.
    EXPECT_FALSE(GameBalance::unithachadata->GetUnitGachaList().empty());
    EXPECT_FALSE(GameBalance::banwordData->banwords.empty());
    EXPECT_FALSE(GameBalance::profileItemData->profileItems.empty());
}
