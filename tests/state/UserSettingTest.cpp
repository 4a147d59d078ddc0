/*
 * Checks how the player's settings, a list of name and value entries, are read, changed and saved
 * as an encrypted JSON file. A test usually places a record in GameData, calls getters or setters
 * on it and then loads the file again to see what reached the disk. The entries have fixed slots,
 * from BGM at 0 to USERCHAT at 6, and lists that are short, damaged or have five entries must stay
 * usable. Several tests run a table of changes on one record, so their rows depend on the order.
 * Changing the language also reloads the texts, and the push switch also registers with the push
 * service.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "support/GameHarness.h"
#include "tables/EncryptAES.h"
#include "tables/JsonParser.h"
#include "tables/LocalizationData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::SystemLanguage;
using platform::GamePlatformPush;

// The built resources (the real language tables) and a fresh data folder per test.
class UserSettingTest : public testsupport::GameTest {
protected:
    UserSettingTest() : GameTest(testsupport::SettingsOnly()) {}

    // Asks GameData for the path on each call, so that the helpers and the tests use the same file
    // as the setters.
    static std::string SettingsPath() {
        return GameData::GetInstance()->GetLocalFilePath(LocalFilePath::mySetting);
    }
    // The record GameData holds, made from a settings file text.
    static UserSetting& HoldRecord(const std::string& json) {
        // The new record replaces the one held before and destroys it, so a reference from an
        // earlier HoldRecord or HoldDefaults must not be used after this.
        GameData::mySettingData =
            std::make_unique<UserSetting>(JsonParser::JsonToOject<UserSetting>(json));
        return *GameData::mySettingData;
    }
    // Holds a record made by the default constructor, which fills the seven slots and takes the
    // language from the device.
    static UserSetting& HoldDefaults() {
        GameData::mySettingData = std::make_unique<UserSetting>();
        return *GameData::mySettingData;
    }
    // Loads a separate record from the disk, so a check on it cannot be satisfied by a change that
    // was made in memory only.
    static UserSetting ReadFile() {
        return JsonParser::LoadJsonFilePathAES<UserSetting>(SettingsPath());
    }
    // Decrypts the file without parsing it, for tests that compare the exact text, including the
    // order of the entries.
    static std::string FileText() {
        std::ifstream file(SettingsPath(), std::ios::binary);
        // The stream iterators copy every byte, blanks and line ends included, which encrypted
        // data needs. The braces make this a variable; with parentheses the line could be read as
        // a function declaration.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        return EncryptAES::Decrypt256(bytes);
    }
};

// Serves both as the text a record is made from and as the text a save must produce. LOCALPUSH has
// an empty text here because that is how an entry without value is written.
const char* const kSevenDefaults =
    R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"},)"
    R"({"settingName":"EFFECT","settingValue":"1"},{"settingName":"NOTIFY","settingValue":"1"},)"
    R"({"settingName":"LANGUAGE","settingValue":"kr"},)"
    R"({"settingName":"LOCALPUSH","settingValue":""},)"
    R"({"settingName":"ONELINECHAT","settingValue":"1"},)"
    R"({"settingName":"USERCHAT","settingValue":"0"}]})";

TEST_F(UserSettingTest, DefaultsInTheirSlotsWithTheDeviceLanguage) {
    // Both Chinese scripts share the code cn, and a device language without a code of its own
    // falls back to en.
    const std::pair<SystemLanguage, const char*> languages[] = {
        {SystemLanguage::ChineseSimplified, "cn"},
        {SystemLanguage::ChineseTraditional, "cn"},
        {SystemLanguage::Korean, "kr"},
        {SystemLanguage::Vietnamese, "vn"},
        {SystemLanguage::Arabic, "ar"},
        // The device list has no Malay: a Malay device reports a language without its own table.
        {SystemLanguage::Unknown, "en"},
        {SystemLanguage::Hindi, "en"},
    };
    for (const auto& [device, code] : languages) {
        SCOPED_TRACE(code);
        // Has to be set before the record is made, since its constructor is what turns the device
        // language into a code.
        H().GetEngine().GetApplication().systemLanguage = device;
        UserSetting record;
        // LOCALPUSH starts without a value, which is not the same as an empty text: the comparison
        // below keeps std::nullopt and "" apart.
        const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
            {"BGM", "1"},
            {"EFFECT", "1"},
            {"NOTIFY", "1"},
            {"LANGUAGE", code},
            {"LOCALPUSH", std::nullopt},
            {"ONELINECHAT", "1"},
            {"USERCHAT", "0"}};
        // Stops the test when the size is wrong, so the loop never reads past the end of the list.
        ASSERT_EQ(record.userSettingDatas.size(), expected.size());
        for (std::size_t slot = 0; slot < expected.size(); ++slot) {
            // A slot can be null, as a list read from a file may contain null, so each is checked
            // before its fields are read.
            ASSERT_TRUE(record.userSettingDatas[slot]);
            EXPECT_EQ(record.userSettingDatas[slot]->settingName, expected[slot].first);
            EXPECT_EQ(record.userSettingDatas[slot]->settingValue, expected[slot].second);
        }
        // The switches read "1" as on and "0" as off; an entry without value gives an empty push
        // list.
        EXPECT_TRUE(record.GetBGM());
        EXPECT_TRUE(record.GetEffect());
        EXPECT_TRUE(record.GetNotify());
        EXPECT_TRUE(record.GetOneLineChat());
        EXPECT_FALSE(record.GetUserChat());
        EXPECT_TRUE(record.GetLocalPushList().empty());
    }
}

// For each language the code is first stored as text and read as an enum value, then the enum
// value is set and read back as a code, both from the record and from the saved file.
TEST_F(UserSettingTest, LanguageCodesBothWays) {
    const std::pair<const char*, LanguageSetting> codes[] = {
        {"en", LanguageSetting::LanguageEnglish},    {"kr", LanguageSetting::LanguageKorean},
        {"cn", LanguageSetting::LanguageChinese},    {"jp", LanguageSetting::LanguageJapanese},
        {"de", LanguageSetting::LanguageGermen},     {"fr", LanguageSetting::LanguageFrench},
        {"es", LanguageSetting::LanguageSpanish},    {"it", LanguageSetting::LanguageItalian},
        {"pt", LanguageSetting::LanguagePortuguese}, {"ru", LanguageSetting::LanguageRussian},
        {"ar", LanguageSetting::LanguageArabic},     {"th", LanguageSetting::LanguageThai},
        {"id", LanguageSetting::LanguageIndonesian}, {"vn", LanguageSetting::LanguageVietnamese},
        {"my", LanguageSetting::LanguageMalay},
    };
    UserSetting& record = HoldDefaults();
    for (const auto& [code, language] : codes) {
        SCOPED_TRACE(code);
        record.SetValue(UserSetting::SETTING_LANGUAGE, code);
        EXPECT_EQ(record.GetLanguage(), language);
        record.SetLanguage(language);
        EXPECT_EQ(record.GetLanguageStr(), code);
        EXPECT_EQ(ReadFile().GetLanguageStr(), code);
        // The texts were reloaded in the new language.
        EXPECT_EQ(LocalManager::GetStr("20001"),
                  JsonParser::LoadJsonFileResourceAES<LocalizationData>(
                      "json/" + LocalManager::ResourceNameOf(code))
                      .items.front()
                      .value);
    }
    // Pins the numbers behind the names. A language inserted before Vietnamese would shift both
    // values and fail here.
    EXPECT_EQ(static_cast<int>(LanguageSetting::LanguageVietnamese), 13);
    EXPECT_EQ(static_cast<int>(LanguageSetting::LanguageMalay), 14);

    // A code nobody knows, a missing code and an enum value out of range, such as 42, all end in
    // English. The last one goes through SetLanguage, so "en" is also what the record then holds.
    record.SetValue(UserSetting::SETTING_LANGUAGE, "xx");
    EXPECT_EQ(record.GetLanguage(), LanguageSetting::LanguageEnglish);
    record.SetValue(UserSetting::SETTING_LANGUAGE, std::nullopt);
    EXPECT_EQ(record.GetLanguage(), LanguageSetting::LanguageEnglish);
    record.SetLanguage(static_cast<LanguageSetting>(42));
    EXPECT_EQ(record.GetLanguageStr(), "en");
}

// The cases run in order on one record, and the notification rows build on each other: adding 3
// gives "3", adding 7 gives "3,7", and the reset leaves no value.
TEST_F(UserSettingTest, EverySetterSavesTheWholeRecord) {
    struct Case {
        const char* label;
        std::function<void(UserSetting&)> change;
        const char* name;
        std::optional<std::string> saved;
    };
    const Case cases[] = {
        {"music off", [](UserSetting& s) { s.SetBGM(false); }, "BGM", "0"},
        {"music on", [](UserSetting& s) { s.SetBGM(true); }, "BGM", "1"},
        {"effects off", [](UserSetting& s) { s.SetEffect(false); }, "EFFECT", "0"},
        {"ticker off", [](UserSetting& s) { s.SetOneLineChat(false); }, "ONELINECHAT", "0"},
        {"players' lines on", [](UserSetting& s) { s.SetUserChat(true); }, "USERCHAT", "1"},
        {"push off", [](UserSetting& s) { s.SetNotify(false); }, "NOTIFY", "0"},
        {"push on", [](UserSetting& s) { s.SetNotify(true); }, "NOTIFY", "1"},
        {"language", [](UserSetting& s) { s.SetLanguage(LanguageSetting::LanguageThai); },
         "LANGUAGE", "th"},
        {"first notification", [](UserSetting& s) { s.AddLocalPushList(3); }, "LOCALPUSH", "3"},
        {"second notification", [](UserSetting& s) { s.AddLocalPushList(7); }, "LOCALPUSH", "3,7"},
        // An entry without value is written as an empty text.
        {"notifications reset", [](UserSetting& s) { s.ResetLocalPushList(true); }, "LOCALPUSH",
         ""},
        {"explicit save",
         [](UserSetting& s) {
             // SetValue changes the entry and SaveMySetting writes the record; the switches above
             // do both in one call.
             s.SetValue("BGM", "0");
             s.SaveMySetting();
         },
         "BGM", "0"},
    };
    UserSetting& record = HoldRecord(kSevenDefaults);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // With the file gone before each change, whatever is read back must have been written by
        // that change and not by an earlier one.
        std::filesystem::remove(SettingsPath());
        c.change(record);
        UserSetting saved = ReadFile();
        EXPECT_EQ(saved.GetValue(c.name), c.saved);
        // A setter writes all seven entries, not just the one it changed, because the file is
        // replaced as a whole.
        EXPECT_EQ(saved.userSettingDatas.size(), 7u);
    }
    // Only the entries reach the file, in slot order.
    record.SetValue("LANGUAGE", "kr");
    // Puts back the values the cases changed, so the file can be compared with kSevenDefaults.
    // LOCALPUSH needs no line here: the reset left it without a value, and that is saved as the
    // empty text.
    record.SetValue("NOTIFY", "1");
    record.SetValue("BGM", "1");
    record.SetValue("EFFECT", "1");
    record.SetValue("ONELINECHAT", "1");
    record.SetValue("USERCHAT", "0");
    record.SaveMySetting();
    EXPECT_EQ(FileText(), kSevenDefaults);
}

// The setter changes the record first and saves it second. When the save fails, the exception goes
// through to the caller and the new value stays in memory, so music is off although no file says
// so.
TEST_F(UserSettingTest, AFailedSaveReachesTheCallerAndKeepsTheRecord) {
    UserSetting& record = HoldDefaults();
    // A folder at the path of the file makes the save fail, whatever rights the user running the
    // test has.
    std::filesystem::create_directories(SettingsPath());  // a folder where the file goes
    EXPECT_THROW(record.SetBGM(false), std::filesystem::filesystem_error);
    EXPECT_FALSE(record.GetBGM());
}

TEST_F(UserSettingTest, AFiveEntryFileIsUpgradedAndWrittenBackByTheNextSetter) {
    const std::string five =
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"0"},)"
        R"({"settingName":"EFFECT","settingValue":"1"},{"settingName":"NOTIFY","settingValue":"0"},)"
        R"({"settingName":"LANGUAGE","settingValue":"de"},)"
        R"({"settingName":"LOCALPUSH","settingValue":"4"}]})";
    // Written through the same encryption as a normal save, so that loading it takes the usual
    // path.
    JsonParser::CreateJsonFileAES(SettingsPath(), five);
    GameData::mySettingData =
        std::make_unique<UserSetting>(JsonParser::LoadJsonFilePathAES<UserSetting>(SettingsPath()));
    UserSetting& record = *GameData::mySettingData;
    ASSERT_EQ(record.userSettingDatas.size(), 5u);
    // With no entry for it the switch reads as off, although its default is on. AddChatData
    // therefore has to run before the chat switches are read from such a file.
    EXPECT_FALSE(record.GetOneLineChat());
    EXPECT_EQ(record.GetValue("ONELINECHAT"), std::nullopt);

    // Adds the two chat entries with their defaults, "1" and "0", at slots 5 and 6. The five
    // entries already there keep their values, such as BGM off and the language de.
    record.AddChatData();
    ASSERT_EQ(record.userSettingDatas.size(), 7u);
    EXPECT_EQ(record.userSettingDatas[5]->settingName, "ONELINECHAT");
    EXPECT_EQ(record.userSettingDatas[6]->settingName, "USERCHAT");
    EXPECT_TRUE(record.GetOneLineChat());
    EXPECT_FALSE(record.GetUserChat());
    EXPECT_FALSE(record.GetBGM());
    EXPECT_EQ(record.GetLanguageStr(), "de");
    EXPECT_EQ(record.GetLocalPushList(), std::vector<std::int32_t>{4});
    EXPECT_EQ(ReadFile().userSettingDatas.size(), 5u);  // not saved by the upgrade

    // Any setter writes the full list, so changing the effects also brings the two added chat
    // entries to the disk.
    record.SetEffect(false);
    const UserSetting saved = ReadFile();
    ASSERT_EQ(saved.userSettingDatas.size(), 7u);
    EXPECT_EQ(saved.userSettingDatas[5]->settingValue, "1");
    EXPECT_EQ(saved.userSettingDatas[6]->settingValue, "0");
}

// Makes a record with a LOCALPUSH value of choice. Without a value it writes a JSON null and no
// quotes, so the entry is there but empty; a given text is pasted in unescaped and must hold no
// quotes or backslashes.
std::string WithPushList(const std::optional<std::string>& value) {
    return R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"},)"
           R"({"settingName":"LOCALPUSH","settingValue":)" +
           (value ? "\"" + *value + "\"" : std::string("null")) + "}]}";
}

// The value is split at commas, and each item counts only if all of it is one whole number that
// fits 32 bits. From "a,4,1.5,2x" only 4 is left: 1.5 is not cut to 1, and 2x is not read as 2.
// One bad item never spoils the others.
TEST_F(UserSettingTest, LocalPushListReadsWholeNumbersAndSkipsDamagedItems) {
    struct Case {
        std::optional<std::string> value;
        std::vector<std::int32_t> ids;
    };
    // The smallest 32-bit number is written as -2147483647 - 1 because the minus is applied after
    // the digits are read, and 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"3,7,12", {3, 7, 12}},
        {std::nullopt, {}},
        {"", {}},
        {"5", {5}},
        {",5", {5}},                               // what adding to an empty entry writes
        {"3,,7,", {3, 7}},                         // empty items
        {"a,4,1.5,2x", {4}},                       // not whole numbers
        {" 8 , 9", {8, 9}},                        // blanks around a number
        {"-2,+6", {-2, 6}},                        // signs
        {"99999999999,2147483647", {2147483647}},  // beyond 32 bits
        {"-2147483648,2147483648", {-2147483647 - 1}},
        {"+-5,-+5,--5,++5,- 5,3", {3}},  // one sign at most, right before the digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(absent)"));
        UserSetting record = JsonParser::JsonToOject<UserSetting>(WithPushList(c.value));
        EXPECT_EQ(record.GetLocalPushList(), c.ids);
        // Later reads keep working.
        EXPECT_TRUE(record.GetBGM());
    }
}

TEST_F(UserSettingTest, RepeatedNamesKeepTheFirstEntryAndOddFilesStayReadable) {
    // The list holds BGM twice with a null between them, and an EFFECT entry that has a name but
    // no value.
    UserSetting& record =
        HoldRecord(R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"0"},null,)"
                   R"({"settingName":"BGM","settingValue":"1"},{"settingName":"EFFECT"}]})");
    EXPECT_FALSE(record.GetBGM());
    EXPECT_FALSE(record.GetEffect());  // no value
    EXPECT_EQ(record.GetValue("EFFECT"), std::nullopt);
    // The setter goes to the same entry the getter reads, the first one. Slot 0 changes from "0"
    // to "1", while slot 2 had "1" from the start.
    record.SetBGM(true);
    EXPECT_EQ(record.userSettingDatas[0]->settingValue, "1");
    EXPECT_EQ(record.userSettingDatas[2]->settingValue, "1");

    // Four entries and no LOCALPUSH: reading the list puts a fresh entry into its slot.
    EXPECT_TRUE(record.GetLocalPushList().empty());
    // The list had four entries, slots 0 to 3, so the new one lands at slot 4, which is where
    // LOCALPUSH belongs.
    ASSERT_EQ(record.userSettingDatas.size(), 5u);
    EXPECT_EQ(record.userSettingDatas[4]->settingName, "LOCALPUSH");
    EXPECT_EQ(record.GetValue("LOCALPUSH"), std::nullopt);

    // A name without entry is neither read nor created.
    const std::string before = JsonParser::ObjectToJson(record);
    // The whole record is compared as JSON before and after, so an entry added under the unknown
    // name would show up.
    record.SetValue("NOSUCH", "1");
    EXPECT_EQ(record.GetValue("NOSUCH"), std::nullopt);
    EXPECT_EQ(JsonParser::ObjectToJson(record), before);

    // A short record still gets both chat slots.
    UserSetting shortRecord = JsonParser::JsonToOject<UserSetting>(
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"}]})");
    // The only entry is at slot 0, so nothing stands at slots 1 to 4, and the chat entries must be
    // found all the same.
    shortRecord.AddChatData();
    EXPECT_TRUE(shortRecord.GetOneLineChat());
    EXPECT_FALSE(shortRecord.GetUserChat());
}

// Switching either way empties the list of local notifications, both the saved entry and the
// parsed list in memory, and registers once with the push service.
TEST_F(UserSettingTest, SetNotifyRegistersPushAndRenewsOrClearsTheLocalList) {
    UserSetting& record = HoldRecord(kSevenDefaults);
    struct Step {
        bool on;
        const char* saved;
    };
    // The switch goes off, on and off again, so both directions are run, and turning it off is
    // tried from either starting point.
    const Step steps[] = {{false, "0"}, {true, "1"}, {false, "0"}};
    for (const auto& step : steps) {
        // Gives each step something to clear; without it the checks below would pass on a list
        // that had been empty all along.
        record.AddLocalPushList(11);
        record.SetNotify(step.on);
        EXPECT_EQ(record.GetValue("LOCALPUSH"), std::nullopt);
        // The parsed numbers are kept beside the entry they come from. If only the entry were
        // cleared, id 11 would live on in memory.
        EXPECT_TRUE(record.localPushList.empty());
        EXPECT_EQ(ReadFile().GetValue("NOTIFY"), step.saved);
    }
    const auto& calls = GamePlatformPush::Current().registrations;
    // Three steps must give three registrations, so adding a notification does not register by
    // itself. The equal size also lets the loop use one index for both lists.
    ASSERT_EQ(calls.size(), std::size(steps));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].configuration.pushEnabled, steps[i].on);
        // A player who turned push off has not agreed to advertising pushes.
        EXPECT_EQ(calls[i].configuration.adAgreement, steps[i].on);
        // Consent for pushes at night is not tied to the switch: it stays false in the step that
        // turns push on as well.
        EXPECT_FALSE(calls[i].configuration.adAgreementNight);
        EXPECT_TRUE(calls[i].options.foregroundEnabled);
        EXPECT_EQ(calls[i].options.smallIconName, "pushicon");
    }
}

TEST_F(UserSettingTest, ASwitchWhoseEntryIsMissingAddsItAndSavesIt) {
    UserSetting& record =
        HoldRecord(R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"}]})");
    // EFFECT belongs at slot 1, right after BGM. Setting USERCHAT then needs slot 6 and stretches
    // the list to seven, and NOTIFY afterwards has to take its own slot 2 inside the stretched
    // list instead of being added at the end.
    record.SetEffect(false);
    record.SetUserChat(true);
    record.SetNotify(false);
    EXPECT_FALSE(record.GetEffect());
    EXPECT_TRUE(record.GetUserChat());
    ASSERT_EQ(record.userSettingDatas.size(), 7u);
    EXPECT_EQ(record.userSettingDatas[1]->settingName, "EFFECT");
    EXPECT_EQ(record.userSettingDatas[2]->settingName, "NOTIFY");
    EXPECT_EQ(record.userSettingDatas[6]->settingName, "USERCHAT");
    // The file now comes from a list in which some slots were never set, and it must still load
    // and answer by name.
    UserSetting saved = ReadFile();
    EXPECT_EQ(saved.GetValue("EFFECT"), "0");
    EXPECT_EQ(saved.GetValue("USERCHAT"), "1");
    EXPECT_EQ(saved.GetValue("NOTIFY"), "0");
    EXPECT_EQ(saved.GetValue("BGM"), "1");

    // A slot held by another entry keeps it; the switch goes after the others.
    UserSetting& moved =
        HoldRecord(R"({"userSettingDatas":[{"settingName":"LANGUAGE","settingValue":"kr"}]})");
    // BGM belongs at slot 0, but LANGUAGE is there. Overwriting it would lose the language, so BGM
    // goes to slot 1 and is found by its name.
    moved.SetBGM(false);
    EXPECT_EQ(moved.GetLanguageStr(), "kr");
    EXPECT_FALSE(moved.GetBGM());
    EXPECT_EQ(moved.userSettingDatas[1]->settingName, "BGM");
}

}  // namespace
