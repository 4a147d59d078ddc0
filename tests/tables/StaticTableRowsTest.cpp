// Every static table read from a row whose every member has its own value, and written back:
// a key spelled differently from the table's JSON (letter case included), a field left out of
// the mapping or a field in the wrong order shows as a difference.

#include "platform/JsonRecordImpl.h"
#include "tables/ArenaData.h"
#include "tables/BanwordData.h"
#include "tables/BossRewardData.h"
#include "tables/CameraData.h"
#include "tables/CharacterDatas.h"
#include "tables/ExpeditionData.h"
#include "tables/FormationData.h"
#include "tables/GachaBoxDatas.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/PlayerExpData.h"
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
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Row shapes as the tables' JSON has them: "<type> <key>", type i (integer), f (fraction),
// s (text), b (flag), or "a <key> <shape>" for an array of rows of another shape.
const std::map<std::string, std::vector<std::string>>& Shapes() {
    // Built on the first call and shared by every later one. The order inside each list matters as
    // much as the spelling, because DistinctRow inserts keys in this order and the round trip
    // compares order too. A change to a table's members has to be mirrored here. Shapes such as
    // NPCData or WaveMonsterData have no entry in kTables and are reached only through an "a" line
    // of another shape.
    static const std::map<std::string, std::vector<std::string>> shapes = {
        {"CharacterData",
         {"i characterIndex",
          "i unitType",
          "i unitGroup",
          "i tier",
          "i level",
          "i rarity",
          "i specification",
          "i unitStory",
          "i illustratedbook",
          "i hp",
          "i defense",
          "f critical",
          "f criticalDamage",
          "f avoid",
          "i attack",
          "f attackSpeed",
          "f movement",
          "f weight",
          "i attackType",
          "i bulletMoveType",
          "f Bulletspeed",
          "f attackRange",
          "i size",
          "i normalSlot",
          "i activeSlot",
          "i autoskillSlot",
          "i passiveSlot",
          "i buffSlot",
          "s model",
          "s bullet",
          "s thumbnail",
          "s skilliconbg1",
          "s skillicon_lv1",
          "s skilliconbg2",
          "s skillicon_lv2",
          "s stringIndex",
          "s stringIndex2",
          "s stringIndex3",
          "s stringIndex4",
          "i money",
          "i powerRating",
          "b isBoss",
          "f scale"}},
        {"NPCData", {"i ID", "i pos", "f def", "f att", "f buff", "i gold"}},
        {"StageData", {"i stage", "i battleType", "s sceneData", "a npcs NPCData"}},
        {"DailyStageData", {"i modeNumber", "i stage", "s sceneData", "a npcs NPCData"}},
        {"RewardItem", {"i rewardItem", "i amount"}},
        {"StageRewardData", {"i stage", "i cash", "i gold", "a items RewardItem"}},
        {"ItemData",
         {"i itemIndex", "i Unit_Group", "i category", "i tier", "i rarity", "s itemType",
          "s payType", "i sellPrice", "s sellStatus", "s resellType", "i resellPrice", "i addGem",
          "i addGold", "i adsCnt", "i isEvent", "s eventIcon", "s stringIndex"}},
        {"CameraTransform",
         {"i idx", "f posX", "f xMax", "f xMin", "f posY", "f posZ", "f zMax", "f zMin", "f angX",
          "f angY", "f angZ", "f fov", "f fMax", "f fMin"}},
        {"HeroLevel",
         {"i rarity", "i level", "i heropiece", "i upgradegold", "i upgradegem", "i playerexp"}},
        {"Arena",
         {"i arenaId", "i tier", "i arena", "s start", "s end", "i minPoint", "i maxPoint",
          "i addGem", "i addGold", "i rewardItem", "i itemCount", "s stringIndex"}},
        {"PlayerExp",
         {"i level", "i expLow", "i expHigh", "i defaultItemId", "i defaultItemCount",
          "i defaultGold", "i defaultGem", "i growthGem", "i growthItemId", "i growthItemCount",
          "s contentOpen"}},
        {"ProfileItem",
         {"i itemId", "i itemType", "i acquireType", "i itemCode", "i arenaTierNumber",
          "i raidranking", "i guildMaster", "i stageNumber", "s itemImage", "s stringIndex"}},
        {"Pet",
         {"i unitGroup", "s content", "i valueType", "i variation", "i amount", "i currency",
          "i rarity", "s modelData", "s stringIndex", "s abilitystringIndex", "s thumbnail"}},
        {"UnitGacha",
         {"i idx", "i stageStart", "i stageEnd", "i minLevel", "i maxLevel", "i unitStory",
          "f Level_percent1", "f Level_percent2", "f Rarity_percent1", "f Rarity_percent2",
          "f Rarity_percent3", "f Rarity_percent4"}},
        {"Expedition", {"i idx",        "i heroMin",   "i heroMax",        "i duration",
                        "i priceGem",   "i priceGold", "s stringTitle",    "i specificity",
                        "i successMax", "i reward1",   "i reward1Percent", "i reward1Min",
                        "i reward1Max", "i reward2",   "i reward2Percent", "i reward2Min",
                        "i reward2Max", "i reward3",   "i reward3Percent", "i reward3Min",
                        "i reward3Max", "i reward4",   "i reward4Percent", "i reward4Min",
                        "i reward4Max"}},
        {"BossReward",
         {"i index", "i count", "i bossId", "i level", "i failCount", "i addGold", "i addGem",
          "i rewardItem", "i itemCount"}},
        {"GachaDataClass",
         {"i no", "i itemCode", "s itemType", "i count", "i weight", "i stage", "i map"}},
        {"GachaBoxData",
         {"i pkgCode", "i itemCount", "s pkgType", "s payType", "i sellPrice", "s stringIndex",
          "a gachaData GachaDataClass"}},
        {"ShopItem",
         {"i shopIndex", "i itemCode", "s itemType", "s payType", "f price", "i category",
          "s sellStatus", "i order", "i isEvent", "s eventIcon", "i bonus", "s thumbnail",
          "s stringIndex", "s descString"}},
        {"SeasonReward",
         {"i id", "i seasonId", "i rankHigh", "i rankLow", "i rewardItemIndex", "i amount",
          "i addGold", "i addGem"}},
        {"WaveMonsterData", {"i monsterIndex", "i posX", "i posY", "i locAuto", "i spawnTime"}},
        {"WaveData", {"i waveIndex", "a monsters WaveMonsterData"}},
        {"WaveMapData", {"i waveMapIndex", "s sceneData", "a waves WaveData"}},
        {"UnitSkill", {"i skillIndex",      "i skillType",    "i skillTarget",  "f coolTime",
                       "f rangRadius",      "i passiveReq",   "f reqValue",     "i SkillCenter",
                       "f skillRange",      "f angleValue",   "i distinguish1", "i targetCount",
                       "i projectile_type", "i abilityEx1",   "i ex1ValueType", "i ex1variation",
                       "f ex1Value",        "f ex1Maxtime",   "i Distinguish2", "i abilityEx2",
                       "i ex2ValueType",    "i ex2variation", "f ex2Value",     "f ex2Maxtime",
                       "i Distinguish3",    "i abilityEx3",   "i ex3ValueType", "i ex3variation",
                       "f ex3Value",        "f ex3Maxtime",   "i Distinguish4", "i abilityEx4",
                       "i ex4ValueType",    "i ex4variation", "f ex4Value",     "f ex4Maxtime",
                       "s skillsound",      "s skillEffect"}},
        {"SkillBuff",
         {"i skillBuffId",  "i distinguish1", "i abilityEx1",   "i ex1ValueType", "i ex1Variation",
          "f ex1Value",     "f ex1Maxtime",   "i distinguish2", "i abilityEx2",   "i ex2ValueType",
          "i ex2Variation", "f ex2Value",     "f ex2Maxtime",   "i distinguish3", "i abilityEx3",
          "i ex3ValueType", "i ex3Variation", "f ex3Value",     "f ex3Maxtime",   "i distinguish4",
          "i abilityEx4",   "i ex4ValueType", "i ex4Variation", "f ex4Value",     "f ex4Maxtime",
          "s PassiveEffect"}},
        {"Formation",
         {"i idx",          "i distinguish1", "i abilityEx1",   "i ex1ValueType",
          "i ex1Variation", "f ex1Value",     "f ex1Maxtime",   "i distinguish2",
          "i abilityEx2",   "i ex2ValueType", "i ex2Variation", "f ex2Value",
          "f ex2Maxtime",   "i formationG1",  "i formationG2",  "i formationG3",
          "i formationG4",  "i formationG5",  "s stringIndex",  "s stringIndexDetail"}},
        {"SkillAbilibySet",
         {"i skillid",      "i abilitycount", "i precedetime",  "i ex1cooltime",  "i abilityex1",
          "i ex1valuetype", "i ex1value",     "i ex1maxtime",   "i abilityex2",   "i ex2valuetype",
          "i ex2value",     "i ex2maxtime",   "i abilityex3",   "i ex3valuetype", "i ex3value",
          "i ex3maxtime",   "i abilityex4",   "i ex4valuetype", "i ex4value",     "i ex4maxtime",
          "s stringIndex"}},
        {"UnitSkillAbility",
         {"i abilityIndex", "i abilityEx", "i abilityLevel", "i abilityType", "i targetType",
          "i valueType", "i value", "f maxTime", "f cycleTime", "i revertType", "i overlapAbility",
          "s stringIndex"}},
        {"Banword", {"s word"}},
    };
    // Returning a reference is sound because the map is a function-local static that lives until
    // the program ends.
    return shapes;
}

// A row of the shape in which every member holds a value no other member holds.
Json DistinctRow(const std::string& shape, int& counter) {
    // Starts as an explicit object, so that a shape with no members would give {} and not null.
    Json row = Json::object();
    // The at() lookup throws std::out_of_range for a shape name that is not in the map, so a
    // misspelled name in kTables or in an "a" line fails the test instead of giving an empty row.
    for (const std::string& spec : Shapes().at(shape)) {
        std::istringstream parts(spec);
        std::string type;
        std::string key;
        std::string nested;
        parts >> type >> key >> nested;
        // Every member uses up a number, flags and arrays included, so a value tells the member's
        // position. For StageData starting from zero, stage is 1001, battleType 1002, sceneData
        // "text3", npcs takes 4 without showing it, and the first NPC's ID is 1005.
        const int n = ++counter;
        if (type == "i") {
            // The offset of 1000 keeps integers apart from fractions: member 7 would be 1007 as an
            // integer and 7.25 as a fraction, so a value landing in the wrong kind of member is
            // noticed.
            row[key] = 1000 + n;
        } else if (type == "f") {
            // A quarter is a power of two, so a value such as 21.25 survives the trip through a
            // float member and back to JSON without rounding, and plain equality works. A fraction
            // like 0.1 would come back slightly different. It also shows a fraction that was cut
            // down to an integer.
            row[key] = n + 0.25;  // exact in single precision
        } else if (type == "s") {
            // The number makes each text unique as well, so two string members that trade places
            // are told apart.
            row[key] = "text" + std::to_string(n);
        } else if (type == "b") {
            // A flag has no room for a distinct value, so it is the one kind that repeats from row
            // to row. CharacterData has the only one, isBoss.
            row[key] = true;
        } else {
            // Any type letter other than i, f, s or b ends up here and needs the third word as the
            // shape of its rows. The counter is passed by reference and braced lists are evaluated
            // left to right, so numbering runs on through both rows. For the first WaveMapData
            // row, the two waves start at 1004 and 1016, and the second map then starts at 1028.
            row[key] = Json::array({DistinctRow(nested, counter), DistinctRow(nested, counter)});
        }
    }
    return row;
}

// Wraps two rows in an object under the table's key, which is the layout the table classes are
// read from here. Two rows with different values also reveal a reader that drops, repeats or
// reorders rows.
Json TableOf(const std::string& key, const std::string& shape) {
    // One counter serves both rows, so the second continues where the first stopped. For
    // StageData, whose row uses 16 numbers, the stages are 1001 and 1017.
    int counter = 0;
    // The explicit Json::array keeps the rows a list. The outer braces hold one pair that starts
    // with a string, which the library turns into an object.
    return Json{{key, Json::array({DistinctRow(shape, counter), DistinctRow(shape, counter)})}};
}

// Reads the table into the record type T and writes it out again. Each instantiation has the same
// signature whatever T is, which lets kTables hold them side by side.
template <typename T>
Json RoundTrip(const Json& table) {
    // The fixture goes through text first, so parsing is exercised along with the mapping.
    // Anything the record does not keep is missing from the returned value.
    return platform::RecordToJsonValue(platform::JsonToRecord<T>(platform::DumpJson(table)));
}

// One table to check. The record type is hidden inside roundTrip, so a single loop can run over
// tables of unrelated types.
struct TableCase {
    // Used only to label failures through SCOPED_TRACE; it plays no part in reading the table.
    const char* table;
    // The top-level JSON key that holds the rows. It follows no fixed pattern from the table's
    // name, as with SeasonRewardData and "rewardItems".
    const char* key;
    // Must name an entry of Shapes(). Several tables may share one, as CharacterDatas and
    // HeroDatas do.
    const char* rowShape;
    // Takes the fixture and returns what the record type writes back after reading it.
    std::function<Json(const Json&)> roundTrip;
};

// A table is checked by the round-trip test only if it is listed here, so a new one needs an entry
// as well as a shape above.
const TableCase kTables[] = {
    {"CharacterDatas", "characters", "CharacterData", RoundTrip<CharacterDatas>},
    {"HeroDatas", "heroes", "CharacterData", RoundTrip<HeroDatas>},
    {"StageDatas", "stages", "StageData", RoundTrip<StageDatas>},
    {"DailyStageDatas", "dailyStages", "DailyStageData", RoundTrip<DailyStageDatas>},
    {"StageRewardDatas", "stageRewards", "StageRewardData", RoundTrip<StageRewardDatas>},
    {"ItemDatas", "items", "ItemData", RoundTrip<ItemDatas>},
    {"CameraData", "camera", "CameraTransform", RoundTrip<CameraData>},
    {"HeroLevelData", "herolevel", "HeroLevel", RoundTrip<HeroLevelData>},
    {"ArenaData", "arena", "Arena", RoundTrip<ArenaData>},
    {"PlayerExpData", "playerExp", "PlayerExp", RoundTrip<PlayerExpData>},
    {"ProfileItemData", "profileItems", "ProfileItem", RoundTrip<ProfileItemData>},
    {"PetData", "pet", "Pet", RoundTrip<PetData>},
    {"UnitGachaData", "unitGacha", "UnitGacha", RoundTrip<UnitGachaData>},
    {"ExpeditionData", "expedition", "Expedition", RoundTrip<ExpeditionData>},
    {"BossRewardData", "bossReward", "BossReward", RoundTrip<BossRewardData>},
    {"GachaBoxDatas", "gachaBox", "GachaBoxData", RoundTrip<GachaBoxDatas>},
    {"ShopItemData", "shopItems", "ShopItem", RoundTrip<ShopItemData>},
    {"SeasonRewardData", "rewardItems", "SeasonReward", RoundTrip<SeasonRewardData>},
    {"WaveDatas", "waveDatas", "WaveMapData", RoundTrip<WaveDatas>},
    {"UnitSkillData", "skills", "UnitSkill", RoundTrip<UnitSkillData>},
    {"SkillBuffData", "skillBuffs", "SkillBuff", RoundTrip<SkillBuffData>},
    {"FormationData", "formation", "Formation", RoundTrip<FormationData>},
    {"SkillAbilibySetData", "abilityset", "SkillAbilibySet", RoundTrip<SkillAbilibySetData>},
    {"UnitSkillAbilityData", "abilities", "UnitSkillAbility", RoundTrip<UnitSkillAbilityData>},
    {"BanwordData", "banwords", "Banword", RoundTrip<BanwordData>},
};

}  // namespace

// Compares whole tables, so one failing entry can mean a wrong key, a lost member, a changed value
// or a different order; the printed JSON of both sides shows which.
TEST(StaticTableRows, EveryMemberOfEveryTableIsReadAndWrittenUnderItsOwnKeyInOrder) {
    for (const TableCase& c : kTables) {
        // The loop shares one EXPECT line, so without this trace a failure would not say which
        // table it came from. The label is dropped at the end of each pass.
        SCOPED_TRACE(c.table);
        // The counter starts afresh for each table, so a table's values do not depend on its place
        // in kTables.
        const Json fixture = TableOf(c.key, c.rowShape);
        // Ordered comparison: keys, values and their order must all come back.
        EXPECT_EQ(c.roundTrip(fixture), fixture);
    }
}

// Covers what the round trip cannot see: if two keys were bound to each other's members, reading
// and writing through the same mapping would cancel the mistake out. Here the C++ member is
// compared directly with the JSON value of that name.
TEST(StaticTableRows, FieldsTakeTheDistinctValuesByName) {
    // Spot checks that the values land in the fields of the same name, including the keys whose
    // letter case differs between tables.
    int counter = 0;
    // Kept as a separate variable, because the expected values below are looked up in it by key.
    const Json skill = DistinctRow("UnitSkill", counter);
    const auto skills = platform::JsonToRecord<UnitSkillData>(
        platform::DumpJson(Json{{"skills", Json::array({skill})}}));
    // ASSERT rather than EXPECT, since indexing [0] on an empty vector would be undefined
    // behaviour. The later blocks use at(0), which throws instead.
    ASSERT_EQ(skills.skills.size(), 1u);
    // Within this one table the first group is spelled with a small d and the second with a
    // capital D. The values are 1011 and 1019, so a mix-up between the groups fails.
    EXPECT_EQ(skills.skills[0].distinguish1, skill["distinguish1"].get<int>());
    EXPECT_EQ(skills.skills[0].Distinguish2, skill["Distinguish2"].get<int>());
    EXPECT_EQ(skills.skills[0].ex1variation, skill["ex1variation"].get<int>());
    // Exact float comparison is fine here because the value is 36.25.
    EXPECT_EQ(skills.skills[0].ex4Maxtime, skill["ex4Maxtime"].get<float>());

    // Resetting makes each fixture independent of the block before it. The expected values are
    // read from the fixture, so they would still match without the reset, but they would shift
    // whenever an earlier shape changed.
    counter = 0;
    const Json buff = DistinctRow("SkillBuff", counter);
    const auto buffs = platform::JsonToRecord<SkillBuffData>(
        platform::DumpJson(Json{{"skillBuffs", Json::array({buff})}}));
    // SkillBuff spells this key with a capital V, while UnitSkill above uses ex1variation.
    EXPECT_EQ(buffs.skillBuffs.at(0).ex1Variation, buff["ex1Variation"].get<int>());
    EXPECT_EQ(buffs.skillBuffs.at(0).distinguish2, buff["distinguish2"].get<int>());

    counter = 0;
    const Json character = DistinctRow("CharacterData", counter);
    const auto characters = platform::JsonToRecord<CharacterDatas>(
        platform::DumpJson(Json{{"characters", Json::array({character})}}));
    EXPECT_EQ(characters.characters.at(0).Bulletspeed, character["Bulletspeed"].get<float>());
    EXPECT_EQ(characters.characters.at(0).skillicon_lv2, character["skillicon_lv2"]);
    EXPECT_TRUE(characters.characters.at(0).isBoss);
}

// The list is working data that a lookup builds inside the table, so it must stay out of the
// written JSON even once it has been filled.
TEST(StaticTableRows, SeasonRewardListIsNotPartOfTheJson) {
    // Not const, since the lookup below changes the table. The row leaves out rankLow, addGold and
    // addGem, so the test also relies on the reader accepting a row with members missing.
    SeasonRewardData table = platform::JsonToRecord<SeasonRewardData>(
        R"({"rewardItems":[{"id":1,"seasonId":1000,"rankHigh":3,"rewardItemIndex":7,"amount":2}]})");
    // Has to come before the table is written: with the list still unfilled, the check below would
    // prove little. ASSERT stops the test if the lookup finds nothing.
    ASSERT_NE(table.GetReward(1, 1), nullptr);  // fills rewardItemsList
    const Json written = platform::RecordToJsonValue(table);
    EXPECT_FALSE(written["rewardItems"][0].contains("rewardItemsList"));
}

// Compares each clone as JSON, so every mapped member is covered without naming it. A member that
// Clone() leaves out shows up as a difference unless it is listed here as expected.
TEST(StaticTableRows, ClonesCopyWhatALiveUnitNeeds) {
    int counter = 0;
    const Json row = DistinctRow("CharacterData", counter);
    const auto table = platform::JsonToRecord<CharacterDatas>(
        platform::DumpJson(Json{{"characters", Json::array({row})}}));
    // Starts from the full row and blanks only the exceptions, so a member added to the shape is
    // expected to be copied unless it is added to the lists below.
    Json expected = row;
    // The collection-screen fields stay at their defaults in a unit's copy.
    for (const char* key : {"unitStory", "illustratedbook"}) {
        // Assigning to a key that exists keeps its position, so the ordered comparison still
        // holds. A misspelled key would be appended as an extra member and fail the test.
        expected[key] = 0;
    }
    // The plain stringIndex is deliberately absent from this list: the copy must keep it, as
    // "text36", while its three numbered siblings come back empty.
    for (const char* key : {"skilliconbg1", "skillicon_lv1", "skilliconbg2", "skillicon_lv2",
                            "stringIndex2", "stringIndex3", "stringIndex4"}) {
        expected[key] = "";
    }
    EXPECT_EQ(platform::RecordToJsonValue(table.characters.at(0).Clone()), expected);

    counter = 0;
    const Json set = DistinctRow("SkillAbilibySet", counter);
    const auto sets = platform::JsonToRecord<SkillAbilibySetData>(
        platform::DumpJson(Json{{"abilityset", Json::array({set})}}));
    Json expectedSet = set;
    // The opposite of the character copy: here stringIndex is the one member that is not carried
    // over, so "text21" in the row becomes an empty string in the clone.
    expectedSet["stringIndex"] = "";
    EXPECT_EQ(platform::RecordToJsonValue(sets.abilityset.at(0).Clone()), expectedSet);

    // The other clones copy everything, and a change to the copy stays in the copy.
    counter = 0;
    const auto skills = platform::JsonToRecord<UnitSkillData>(
        platform::DumpJson(Json{{"skills", Json::array({DistinctRow("UnitSkill", counter)})}}));
    // The index comes from the loaded table itself, so the lookup has a row to find. The result of
    // Clone() is held by value, which makes it separate from the row the lookup points to.
    UnitSkill skill = skills.GetSkillData(skills.skills[0].skillIndex)->Clone();
    // Compared with the loaded row instead of the fixture, so this checks only the copying;
    // reading is covered by the round-trip test. It must run before coolTime is changed below.
    EXPECT_EQ(platform::RecordToJsonValue(skill), platform::RecordToJsonValue(skills.skills[0]));
    // The row's own coolTime is 4.25, so 99 cannot match it by chance.
    skill.coolTime = 99;
    // Looks the row up again in the table, so a clone that still shared data with it would show 99
    // here.
    EXPECT_NE(skills.GetSkillData(skills.skills[0].skillIndex)->coolTime, 99);

    counter = 0;
    const auto buffs = platform::JsonToRecord<SkillBuffData>(
        platform::DumpJson(Json{{"skillBuffs", Json::array({DistinctRow("SkillBuff", counter)})}}));
    // No exceptions are listed for this type or the next, so a member that is skipped in Clone()
    // fails the comparison, display strings included.
    EXPECT_EQ(platform::RecordToJsonValue(buffs.skillBuffs[0].Clone()),
              platform::RecordToJsonValue(buffs.skillBuffs[0]));
    counter = 0;
    const auto abilities = platform::JsonToRecord<UnitSkillAbilityData>(platform::DumpJson(
        Json{{"abilities", Json::array({DistinctRow("UnitSkillAbility", counter)})}}));
    EXPECT_EQ(platform::RecordToJsonValue(abilities.abilities[0].Clone()),
              platform::RecordToJsonValue(abilities.abilities[0]));
}
