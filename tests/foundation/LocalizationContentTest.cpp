/*
 * Compares the localization tables in the built resources with the tab-separated source they must
 * match. ReadSource parses the source into the row order of its keys and a text map per language.
 * The test then goes through the language codes twice over: it reads each encrypted table directly
 * to compare keys and order, and loads the language through LocalManager to compare the texts a
 * player would get.
 */
#include "foundation/JsonParser.h"
#include "foundation/LocalManager.h"
#include "foundation/LocalizationData.h"
#include "platform/BuildSettings.h"
#include "state/GameData.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::BuildSettings;

const char* const kLanguageCodes[] = {"kr", "en", "cn", "jp", "de", "fr", "es", "it",
                                      "pt", "ru", "ar", "th", "id", "vn", "my"};

// The keys the built screens and notices look up.
const char* const kKeysInUse[] = {"20001", "20011", "20012", "20056", "20077", "20152",
                                  "20153", "20530", "20552", "20553", "20630"};

struct Source {
    std::vector<std::string> keys;                                   // in row order
    std::map<std::string, std::map<std::string, std::string>> text;  // code -> key -> text
};

// Turns each backslash pair into one character: n gives a line break, t a tab, and anything else
// stands for itself, so a doubled backslash gives one. A single backslash at the very end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The readable source of all languages: a row per key, a tab-separated column per language.
Source ReadSource() {
    std::ifstream file(std::filesystem::path(ZUG_CONTENT_DIR) / "texts" / "localization.tsv");
    Source source;
    std::vector<std::string> columns;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream stream(line);
        // No field comes out after a final tab, so an empty last cell is absent from the row
        // instead of being an empty string. The test catches that case with count() and an empty
        // middle cell with empty().
        for (std::string field; std::getline(stream, field, '\t');) {
            fields.push_back(field);
        }
        // The first line that is neither blank nor a # line is the header; its names from the
        // second on become the language codes.
        if (columns.empty()) {
            columns = fields;
            continue;
        }
        source.keys.push_back(fields.at(0));
        for (std::size_t i = 1; i < columns.size() && i < fields.size(); ++i) {
            source.text[columns[i]][fields[0]] = Unescape(fields[i]);
        }
    }
    return source;
}

class LocalizationContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSettings::SetCurrent(
            BuildSettings::LoadFile(std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json"));
        // The loaded texts and the player's settings are static and outlive a test, so both are
        // cleared before the harness starts.
        LocalManager::Unload();
        GameData::mySettingData.reset();
        testsupport::HarnessOptions options;
        options.resources = ZUG_GAME_RESOURCES;
        harness_.emplace(options);
    }
    void TearDown() override {
        LocalManager::Unload();
        harness_.reset();
        BuildSettings::ResetCurrent();
    }
    std::optional<testsupport::EngineHarness> harness_;
};

TEST_F(LocalizationContentTest, EveryLanguageTableHoldsEveryKeyOfTheSource) {
    const Source source = ReadSource();
    ASSERT_FALSE(source.keys.empty());
    for (const char* key : kKeysInUse) {
        EXPECT_NE(std::find(source.keys.begin(), source.keys.end(), key), source.keys.end())
            << "the source lacks the key " << key;
    }

    // A set drops duplicates: if two of the 15 codes shared a resource name, it would end with 14
    // entries and the size check after the loop would fail.
    std::set<std::string> resources;
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        const std::string resource = LocalManager::ResourceNameOf(code);
        resources.insert(resource);
        ASSERT_TRUE(source.text.count(code)) << "no column for the language";
        const auto& expected = source.text.at(code);

        // The table under the language's name holds exactly the source's keys, in order.
        const auto table =
            JsonParser::LoadJsonFileResourceAES<LocalizationData>("json/" + resource);
        // Sizes must agree before the loop, which indexes the source keys by the table's row
        // number.
        ASSERT_EQ(table.items.size(), source.keys.size());
        for (std::size_t i = 0; i < table.items.size(); ++i) {
            EXPECT_EQ(table.items[i].key, source.keys[i]);
        }

        // And the language loads it: every key reads the text of that language's column.
        LocalManager::LoadLocalizedText(true, code);
        for (const auto& key : source.keys) {
            ASSERT_TRUE(expected.count(key)) << "no text for " << key;
            EXPECT_FALSE(expected.at(key).empty()) << key;
            EXPECT_EQ(LocalManager::GetStr(key), expected.at(key)) << key;
        }
    }
    EXPECT_EQ(resources.size(), std::size(kLanguageCodes));
}

}  // namespace
