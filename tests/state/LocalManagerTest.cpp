/*
 * Checks how LocalManager chooses, loads and searches its language table. Two table-driven tests
 * pin the mappings from language code to resource name and from device language to code; the
 * fixture tests run loads on enciphered tables written to a temporary folder. A fixture test
 * prepares the sources of the choice (device language, settings record, table files), calls
 * LoadLocalizedText or GetStr, and reads the outcome from GetIsReady and the text of key 20001.
 * LocalManager is reached through static calls, so a loaded table lasts from call to call until
 * the fixture's Restart brings up a new engine.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "support/GameHarness.h"
#include "tables/EncryptAES.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::SystemLanguage;

// The suffixes belong to the resource names and are not all language codes: code "es" loads
// Localization_sp, "vn" loads Localization_vt and "my" loads Localization_ms.
const char* const kAllResources[] = {
    "Localization_kr", "Localization_en", "Localization_cn", "Localization_jp", "Localization_de",
    "Localization_fr", "Localization_sp", "Localization_it", "Localization_pt", "Localization_ru",
    "Localization_ar", "Localization_th", "Localization_id", "Localization_vt", "Localization_ms"};

// Language tables in a temporary resource folder; each table's "20001" names the table itself,
// so a lookup tells which one is loaded. The boot makes the folder's settings current and loads
// nothing else: the tests load the texts.
class LocalManagerTest : public ::testing::Test {
protected:
    // settings.json has to be in the folder before Restart, because the boot reads it. The tables
    // can follow afterwards, since no text is loaded until a test asks for one.
    void SetUp() override {
        std::filesystem::create_directories(resources_.Path() / "json");
        std::filesystem::copy_file(std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json",
                                   resources_.Path() / "settings.json");
        Restart();
        for (const char* name : kAllResources) {
            WriteTable(name, R"({"items":[{"key":"20001","value":")" + std::string(name) +
                                 R"("},{"key":"20056","value":"title"}]})");
        }
    }
    // A new engine on the same folder: nothing loaded, no settings record.
    void Restart() {
        // The old engine is gone before the options for the new one are made, so two engines never
        // live side by side.
        harness_.reset();
        testsupport::GameHarnessOptions options = testsupport::SettingsOnly();
        options.resources = resources_.Path();
        harness_.emplace(options);
    }

    // The JSON is enciphered as given and not checked, which lets a test store a table that
    // deciphers well but has a wrong shape or is cut short.
    void WriteTable(const std::string& name, const std::string& json) {
        WriteBytes(name, EncryptAES::Encrypt256(json));
    }
    // Writes the bytes as they are, so a test can also store a file that was never enciphered. An
    // existing table is replaced as a whole, and the stream closes on return, so the file is
    // complete before the next load reads it.
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream file(resources_.Path() / "json" / (name + ".bytes"),
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The language is a field of the running engine's application, so it has to be set again after
    // each Restart.
    void SetDeviceLanguage(SystemLanguage language) {
        harness_->GetEngine().GetApplication().systemLanguage = language;
    }

    // Declared before harness_ and therefore destroyed after it: the folder outlives the engine
    // that reads from it.
    testsupport::TempDir resources_;
    std::optional<testsupport::GameHarness> harness_;
};

TEST(LocalManagerTables, LanguageCodeToResourceName) {
    // The last rows hold the fallback to English: an unknown code, an empty one, one in capitals,
    // and the suffixes "sp" and "vt", which are resource names and not codes.
    const std::pair<const char*, const char*> cases[] = {
        {"kr", "Localization_kr"}, {"cn", "Localization_cn"}, {"jp", "Localization_jp"},
        {"de", "Localization_de"}, {"fr", "Localization_fr"}, {"es", "Localization_sp"},
        {"it", "Localization_it"}, {"pt", "Localization_pt"}, {"ru", "Localization_ru"},
        {"ar", "Localization_ar"}, {"th", "Localization_th"}, {"id", "Localization_id"},
        {"vn", "Localization_vt"}, {"my", "Localization_ms"}, {"en", "Localization_en"},
        {"xx", "Localization_en"}, {"", "Localization_en"},   {"KR", "Localization_en"},
        {"sp", "Localization_en"}, {"vt", "Localization_en"},
    };
    for (const auto& [code, resource] : cases) {
        EXPECT_EQ(LocalManager::ResourceNameOf(code), resource) << "code \"" << code << "\"";
    }
}

TEST(LocalManagerTables, DeviceLanguageToCode) {
    // All three Chinese values share one code, and languages without a table of their own, such as
    // Hindi and Turkish, give "en" just as Unknown does.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Korean, "kr"},
        {SystemLanguage::Chinese, "cn"},
        {SystemLanguage::ChineseSimplified, "cn"},
        {SystemLanguage::ChineseTraditional, "cn"},
        {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::German, "de"},
        {SystemLanguage::French, "fr"},
        {SystemLanguage::Spanish, "es"},
        {SystemLanguage::Italian, "it"},
        {SystemLanguage::Portuguese, "pt"},
        {SystemLanguage::Russian, "ru"},
        {SystemLanguage::Arabic, "ar"},
        {SystemLanguage::Thai, "th"},
        {SystemLanguage::Indonesian, "id"},
        {SystemLanguage::Vietnamese, "vn"},
        {SystemLanguage::English, "en"},
        {SystemLanguage::Hindi, "en"},
        {SystemLanguage::Turkish, "en"},
        {SystemLanguage::Unknown, "en"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(LocalManager::LanguageCodeOf(language), code)
            << "language " << static_cast<int>(language);
    }
}

TEST_F(LocalManagerTest, LanguageComesFromTheArgumentElseTheSettingsElseTheDevice) {
    struct Case {
        const char* label;
        SystemLanguage device;
        // Three states are needed. A plain nullopt means no settings record; an outer value
        // holding an empty inner one means a record whose language entry has no value; otherwise
        // the record names a code. The middle state is expected to give English and not the
        // device's Korean, so a held record hides the device language even when its entry is
        // empty.
        std::optional<std::optional<std::string>> recordLanguage;  // outer: a record is held
        std::optional<std::string> initLang;
        const char* loaded;
    };
    const Case cases[] = {
        {"device Japanese", SystemLanguage::Japanese, std::nullopt, std::nullopt,
         "Localization_jp"},
        {"device Vietnamese", SystemLanguage::Vietnamese, std::nullopt, std::nullopt,
         "Localization_vt"},
        {"device without a table", SystemLanguage::Hindi, std::nullopt, std::nullopt,
         "Localization_en"},
        {"settings over device", SystemLanguage::Korean, std::optional<std::string>("es"),
         std::nullopt, "Localization_sp"},
        {"settings Malay", SystemLanguage::Korean, std::optional<std::string>("my"), std::nullopt,
         "Localization_ms"},
        {"settings entry without value", SystemLanguage::Korean,
         std::optional<std::string>(std::nullopt), std::nullopt, "Localization_en"},
        {"argument over settings", SystemLanguage::Korean, std::optional<std::string>("kr"), "ru",
         "Localization_ru"},
        {"unknown argument", SystemLanguage::Korean, std::nullopt, "zz", "Localization_en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The load below is not forced and would keep the table of the previous row, so each row
        // needs an engine with nothing loaded. The device language and the record are set after
        // this, because a restart drops both.
        Restart();
        SetDeviceLanguage(c.device);
        if (c.recordLanguage) {
            GameData::mySettingData = std::make_unique<UserSetting>();
            GameData::mySettingData->SetValue(UserSetting::SETTING_LANGUAGE, *c.recordLanguage);
        }
        LocalManager::LoadLocalizedText(false, c.initLang);
        EXPECT_TRUE(LocalManager::GetIsReady());
        EXPECT_EQ(LocalManager::GetStr("20001"), c.loaded);
    }
}

TEST_F(LocalManagerTest, FirstLookupLoadsAndMissingKeysStandOut) {
    SetDeviceLanguage(SystemLanguage::Thai);
    EXPECT_FALSE(LocalManager::GetIsReady());
    // No load was requested before this: the lookup itself loads the table for the device
    // language. Later lookups find it ready, and a key that is absent comes back as "None_" plus
    // the key, even when the key is empty.
    EXPECT_EQ(LocalManager::GetStr("20001"), "Localization_th");
    EXPECT_TRUE(LocalManager::GetIsReady());
    EXPECT_EQ(LocalManager::GetStr("20056"), "title");
    EXPECT_EQ(LocalManager::GetStr("99999"), "None_99999");
    EXPECT_EQ(LocalManager::GetStr(""), "None_");
}

TEST_F(LocalManagerTest, ReloadsOnlyWhenForced) {
    WriteTable("Localization_kr",
               R"({"items":[{"key":"20001","value":"kr"},{"key":"1","value":"only kr"}]})");
    LocalManager::LoadLocalizedText(false, "kr");
    // A table is already ready, so this call changes nothing although it asks for another
    // language.
    LocalManager::LoadLocalizedText(false, "en");
    EXPECT_EQ(LocalManager::GetStr("20001"), "kr");

    LocalManager::LoadLocalizedText(true, "en");
    EXPECT_EQ(LocalManager::GetStr("20001"), "Localization_en");
    EXPECT_EQ(LocalManager::GetStr("1"), "None_1");  // nothing of the old table is left
}

TEST_F(LocalManagerTest, AFailedLoadLeavesThePreviousTable) {
    // The key 20001 repeats only in the third item, after "a" and "b" have been read. A load that
    // filled the live table item by item would leave "b" under 20056, and the check for "title"
    // below would catch it.
    WriteTable("Localization_kr",
               R"({"items":[{"key":"20001","value":"a"},{"key":"20056","value":"b"},)"
               R"({"key":"20001","value":"c"}]})");
    std::filesystem::remove(resources_.Path() / "json" / "Localization_jp.bytes");
    WriteBytes("Localization_fr", std::vector<std::uint8_t>(48, 7));
    WriteTable("Localization_de", R"({"items":[{"key":20001,"value":"x"}]})");
    WriteTable("Localization_it", R"({"items":)");

    struct Case {
        const char* code;
        const char* mustName;  // what the error message names
    };
    const Case cases[] = {
        {"kr", "20001"},                 // a repeated key
        {"jp", "json/Localization_jp"},  // missing
        {"fr", "json/Localization_fr"},  // not enciphered under our key
        {"de", "json/Localization_de"},  // wrong shape
        {"it", "json/Localization_it"},  // cut short
    };
    // The good table that each failed load has to leave in place.
    LocalManager::LoadLocalizedText(true, "en");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Stays empty if the load does not throw, so the search below then finds nothing and the
        // row fails.
        std::string message;
        try {
            LocalManager::LoadLocalizedText(true, c.code);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.mustName), std::string::npos) << message;
        EXPECT_TRUE(LocalManager::GetIsReady());
        EXPECT_EQ(LocalManager::GetStr("20001"), "Localization_en");
        EXPECT_EQ(LocalManager::GetStr("20056"), "title");
    }
    // The loop catches by the base type; this pins the exact type for a repeated key, which
    // callers can tell apart from the other load errors.
    EXPECT_THROW(LocalManager::LoadLocalizedText(true, "kr"), LocalizationKeyError);
}

TEST_F(LocalManagerTest, LookupsWithoutAnyTableShowTheKeyAndTryAgain) {
    SetDeviceLanguage(SystemLanguage::Japanese);
    std::filesystem::remove(resources_.Path() / "json" / "Localization_jp.bytes");
    // An explicit load reports the missing file by throwing, whereas the lookup below absorbs the
    // same failure and returns the marked key.
    EXPECT_THROW(LocalManager::LoadLocalizedText(false), std::runtime_error);
    EXPECT_FALSE(LocalManager::GetIsReady());
    EXPECT_EQ(LocalManager::GetStr("20001"), "None_20001");
    EXPECT_FALSE(LocalManager::GetIsReady());

    // Since the failed lookup left the manager not ready, the next one loads again and picks up
    // the new file without an explicit call.
    WriteTable("Localization_jp", R"({"items":[{"key":"20001","value":"jp"}]})");
    EXPECT_EQ(LocalManager::GetStr("20001"), "jp");
    EXPECT_TRUE(LocalManager::GetIsReady());
}

}  // namespace
