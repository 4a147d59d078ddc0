/*
 * Checks that the packed language tables agree with the readable source and cover the keys in use.
 * The first test parses the source, compares the keys of each language's packed table with it,
 * then switches the language and reads every key back as a player would get it. The second loads
 * the static game tables, gathers the text keys their fields name, and looks those up in each
 * language. Both depend on LoadLocalizedText running before GetStr, because the lookup takes no
 * language and answers from the one loaded last.
 */
#include "platform/TextTable.h"
#include "state/LocalManager.h"
#include "support/GameHarness.h"
#include "tables/ArenaData.h"
#include "tables/CharacterDatas.h"
#include "tables/ExpeditionData.h"
#include "tables/FormationData.h"
#include "tables/GachaBoxDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/JsonParser.h"
#include "tables/LocalizationData.h"
#include "tables/PetData.h"
#include "tables/ProfileItemData.h"
#include "tables/ShopItemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Each code serves twice: it gives the resource name through LocalManager and picks the column of
// the source, so it has to be known to both. A language left out here is not tested at all.
const char* const kLanguageCodes[] = {"kr", "en", "cn", "jp", "de", "fr", "es", "it",
                                      "pt", "ru", "ar", "th", "id", "vn", "my"};

// The keys the built screens and notices look up.
const char* const kKeysInUse[] = {"20001", "20011", "20012", "20056", "20077", "20152",
                                  "20153", "20530", "20552", "20553", "20630"};

// The non-empty keys that one text field of a loaded static table names, in row order; none while
// the table is absent.
template <class Table, class Row>
std::vector<std::string> KeysOf(const std::shared_ptr<Table>& table, std::vector<Row> Table::*rows,
                                std::string Row::*field) {
    std::vector<std::string> keys;
    // An absent table and a table without keys both give an empty list; the shipped flag of
    // KeyField decides whether that is accepted.
    if (table) {
        // The member pointer is applied to the dereferenced table because shared_ptr has no ->*
        // operator.
        for (const Row& row : (*table).*rows) {
            if (!(row.*field).empty())
                keys.push_back(row.*field);
        }
    }
    return keys;
}

// Ties a field's name to a function that reads its keys. A function is stored rather than the
// keys, because this array is set up before the test has loaded the tables; the lists must be read
// afterwards.
struct KeyField {
    const char* name;                    // table.field
    bool shipped;                        // the starter content fills the table
    std::vector<std::string> (*keys)();  // read from GameBalance's tables
};

// Every field of a static table that names a text key.
const KeyField kKeyFields[] = {
    {"characters.stringIndex", true,
     [] {
         return KeysOf(GameBalance::characterData, &CharacterDatas::characters,
                       &CharacterData::stringIndex);
     }},
    {"characters.stringIndex2", true,
     [] {
         return KeysOf(GameBalance::characterData, &CharacterDatas::characters,
                       &CharacterData::stringIndex2);
     }},
    {"characters.stringIndex3", true,
     [] {
         return KeysOf(GameBalance::characterData, &CharacterDatas::characters,
                       &CharacterData::stringIndex3);
     }},
    {"characters.stringIndex4", true,
     [] {
         return KeysOf(GameBalance::characterData, &CharacterDatas::characters,
                       &CharacterData::stringIndex4);
     }},
    {"items.stringIndex", true,
     [] { return KeysOf(GameBalance::itemData, &ItemDatas::items, &ItemData::stringIndex); }},
    {"pet.stringIndex", true,
     [] { return KeysOf(GameBalance::petData, &PetData::pet, &Pet::stringIndex); }},
    {"pet.abilitystringIndex", true,
     [] { return KeysOf(GameBalance::petData, &PetData::pet, &Pet::abilitystringIndex); }},
    {"profileItems.stringIndex", true,
     [] {
         return KeysOf(GameBalance::profileItemData, &ProfileItemData::profileItems,
                       &ProfileItem::stringIndex);
     }},
    {"arena.stringIndex", true,
     [] { return KeysOf(GameBalance::arenaData, &ArenaData::arena, &Arena::stringIndex); }},
    {"formation.stringIndex", true,
     [] {
         return KeysOf(GameBalance::formationdata, &FormationData::formation,
                       &Formation::stringIndex);
     }},
    {"formation.stringIndexDetail", true,
     [] {
         return KeysOf(GameBalance::formationdata, &FormationData::formation,
                       &Formation::stringIndexDetail);
     }},
    {"expedition.stringTitle", true,
     [] {
         return KeysOf(GameBalance::expeditionData, &ExpeditionData::expedition,
                       &Expedition::stringTitle);
     }},
    // No resource fills these two yet; their keys are checked once one does.
    {"gachaBox.stringIndex", false,
     [] {
         return KeysOf(GameBalance::gachaBoxData, &GachaBoxDatas::gachaBox,
                       &GachaBoxData::stringIndex);
     }},
    {"shopItems.stringIndex", false,
     [] {
         return KeysOf(GameBalance::shopData, &ShopItemData::shopItems, &ShopItem::stringIndex);
     }},
    {"shopItems.descString", false,
     [] { return KeysOf(GameBalance::shopData, &ShopItemData::shopItems, &ShopItem::descString); }},
};

// The readable source of all languages, read the way the packer reads it.
platform::TextTable ReadSource() {
    const auto path = std::filesystem::path(ZUG_CONTENT_DIR) / "texts" / "localization.tsv";
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return platform::TextTable::Parse(text, path.filename().string());
}

// Starts with settings only, so a test that needs the static tables has to load them itself, as
// the second one does.
class LocalizationContentTest : public testsupport::GameTest {
protected:
    LocalizationContentTest() : GameTest(testsupport::SettingsOnly()) {}
};

TEST_F(LocalizationContentTest, EveryLanguageTableHoldsEveryKeyOfTheSource) {
    const platform::TextTable source = ReadSource();
    const auto& keys = source.Keys();
    // With no keys, the loops over them would pass without checking anything.
    ASSERT_FALSE(keys.empty());
    for (const char* key : kKeysInUse) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end())
            << "the source lacks the key " << key;
    }

    std::set<std::string> resources;
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        const std::string resource = LocalManager::ResourceNameOf(code);
        resources.insert(resource);

        // The table under the language's name holds exactly the source's keys, in order.
        const auto table =
            JsonParser::LoadJsonFileResourceAES<LocalizationData>("json/" + resource);
        // The sizes have to match before the loop below, which uses one index for both lists and
        // would run past the end of the shorter one.
        ASSERT_EQ(table.items.size(), keys.size());
        for (std::size_t i = 0; i < table.items.size(); ++i) {
            EXPECT_EQ(table.items[i].key, keys[i]);
        }

        // And the language loads it: every key reads the text of that language's column.
        LocalManager::LoadLocalizedText(true, code);
        for (std::size_t row = 0; row < keys.size(); ++row) {
            const std::string& expected = source.Text(code, row);
            // Checked on its own because an empty source text and an empty loaded text would be
            // equal and pass the next line.
            EXPECT_FALSE(expected.empty()) << keys[row];
            EXPECT_EQ(LocalManager::GetStr(keys[row]), expected) << keys[row];
        }
    }
    // Two codes that led to the same resource would leave fewer names in the set than there are
    // languages.
    EXPECT_EQ(resources.size(), std::size(kLanguageCodes));
}

TEST_F(LocalizationContentTest, EveryKeyTheStaticTablesNameHasATextInEveryLanguage) {
    // A failed load would leave the tables absent and their key lists empty, so nothing after it
    // would mean much.
    ASSERT_TRUE(GameBalance::GetInstance()->LoadLocalJsons());
    std::map<std::string, std::set<std::string>> keysOfField;
    for (const KeyField& field : kKeyFields) {
        SCOPED_TRACE(field.name);
        const auto keys = field.keys();
        if (field.shipped) {
            EXPECT_FALSE(keys.empty()) << "the starter content names no key here";
        }
        // The set drops repeated keys, so a key named by many rows of one field is looked up once
        // per language.
        keysOfField[field.name].insert(keys.begin(), keys.end());
        // A row's text must not be a screen's text: the screen would show it, or the row the
        // screen's words.
        for (const char* key : kKeysInUse) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0)
                << "the key " << key << " belongs to the screens";
        }
    }

    // The language is the outer loop, so each language is loaded once and not again for every key.
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        LocalManager::LoadLocalizedText(true, code);
        for (const auto& [field, keys] : keysOfField) {
            for (const auto& key : keys) {
                const std::string text = LocalManager::GetStr(key);
                // A text that starts with None_ is taken as the answer for a key the language
                // lacks; an empty text is a separate failure, where the key exists but has no
                // words.
                EXPECT_FALSE(text.starts_with("None_")) << field << " names " << key;
                EXPECT_FALSE(text.empty()) << field << " names " << key;
            }
        }
    }
}

}  // namespace
