// The per-user local files: damaged files are kept aside and replaced by defaults, unreadable
// ones are left alone, the first login's loading, and writes that never leave half a file.

#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/LocalFile.h"
#include "state/TermsCheckData.h"
#include "state/TutorialData.h"
#include "state/UserSetting.h"
#include "support/GameHarness.h"
#include "tables/EncryptAES.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using platform::GamePlatformPush;

// A path that cannot be opened as a file gives an empty result instead of an error.
Bytes ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The bytes go straight to the target, past LocalFile::Write, so a test can put any content there,
// including content that the game's own writing would not produce.
void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Uses the cipher the loaders expect, so text given here gets past deciphering and is judged by
// the steps after it.
Bytes Cipher(const std::string& text) {
    return EncryptAES::Encrypt256(text);
}

// The deciphered text of a file, or "" when it does not decipher.
std::string Plain(const std::string& path) {
    // Only runtime errors count as undecipherable and become ""; another kind of exception would
    // still end the test.
    try {
        return EncryptAES::Decrypt256(ReadBytes(path));
    } catch (const std::runtime_error&) {
        return "";
    }
}

// The order of a directory iteration is unspecified, so the names are sorted before they are
// compared. Folders are listed too, but their contents are not.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the same checks over several kinds of local file through a table of loaders, because each
// file can be reached by a different call and all must treat damage alike.
class LocalFileTest : public testsupport::GameTest {
protected:
    LocalFileTest() : GameTest(testsupport::SettingsOnly()) {}

    // One kind of local file: where it lives, what loads it, what its defaults are and a text
    // that is JSON but has a member of the wrong type.
    struct Kind {
        const char* label;
        LocalFilePath path;
        // The loader is handed the instance because each case starts a new one; a pointer stored
        // in the table would be out of date.
        std::function<void(GameData&)> load;
        std::function<std::string()> loadedJson;  // the record in memory after the load
        std::string defaultsJson;
        std::string mistyped;
    };

    // The terms entry captures this and fills terms_, so the returned list must not outlive the
    // fixture.
    std::vector<Kind> Kinds() {
        // A missing record becomes "(none)", so a loader that set nothing fails the comparison
        // instead of dereferencing null.
        const auto settings = [] {
            return GameData::mySettingData ? JsonParser::ObjectToJson(*GameData::mySettingData)
                                           : std::string("(none)");
        };
        // The settings file appears twice because it is loaded by two calls, before login and at
        // login. The mistyped texts differ in depth: one has a string in place of the list, the
        // other a number inside a list entry.
        return {
            {"settings before login", LocalFilePath::mySetting,
             [](GameData& data) { data.SettingLoadOnly(); }, settings,
             JsonParser::ObjectToJson(UserSetting()), R"({"userSettingDatas":"on"})"},
            {"settings at login", LocalFilePath::mySetting,
             [](GameData& data) { data.LoadLocalJsons(); }, settings,
             JsonParser::ObjectToJson(UserSetting()),
             R"({"userSettingDatas":[{"settingName":1}]})"},
            {"notice flags at login", LocalFilePath::myNoticeData,
             [](GameData& data) { data.LoadLocalJsons(); },
             [] {
                 return GameData::myNoticeData ? JsonParser::ObjectToJson(*GameData::myNoticeData)
                                               : std::string("(none)");
             },
             JsonParser::ObjectToJson(TutorialData{}), R"({"arenaNotice":1})"},
            {"terms consent", LocalFilePath::myTerms,
             [this](GameData& data) {
                 terms_ = LocalFile::ReadOrCreate<TermsCheckData>(
                     data.GetLocalFilePath(LocalFilePath::myTerms));
             },
             [this] { return JsonParser::ObjectToJson(terms_); },
             JsonParser::ObjectToJson(TermsCheckData{}), R"({"terms":"yes"})"},
        };
    }

    // A fresh start of the loading for the next case: a new engine on an empty data folder,
    // user 1234 signed in.
    GameData* StartAgain() {
        // The restart comes before GetInstance so that the returned pointer belongs to the new
        // engine. The user id is set before a path is asked for, because the file names begin with
        // it.
        Restart();
        terms_ = TermsCheckData{};
        terms_.terms = true;  // so a case that read nothing shows it
        GameData* data = GameData::GetInstance();
        data->userId = "1234";
        return data;
    }

    TermsCheckData terms_;
};

TEST_F(LocalFileTest, ADamagedFileIsKeptAsideAndRecreatedWithDefaults) {
    const std::string valid = R"({"terms":true})";
    struct Damage {
        const char* label;
        std::function<Bytes(const Kind&)> bytes;
    };
    // The cases reach further into reading step by step: the raw bytes, the key, the JSON syntax,
    // the kind of the top value and at last the type of one member.
    const Damage damages[] = {
        {"an empty file", [](const Kind&) { return Bytes{}; }},
        {"cut short",
         [&](const Kind& kind) {
             Bytes bytes = Cipher(kind.defaultsJson);
             // AES in CBC mode works on whole 16-byte blocks, and five bytes less leave a broken
             // last block.
             bytes.resize(bytes.size() - 5);
             return bytes;
         }},
        {"noise", [](const Kind&) { return Bytes(48, 0x5A); }},
        {"written under another key",
         [](const Kind& kind) {
             // The key has 32 bytes and the initial vector 16, as AES-256 in CBC mode requires;
             // the content is valid and only the key material differs from the game's.
             return platform::Aes256Cbc::Encrypt(kind.defaultsJson, std::string(32, 'z'),
                                                 std::string(16, 'v'));
         }},
        {"not JSON", [](const Kind&) { return Cipher("settings, please"); }},
        {"not an object", [](const Kind&) { return Cipher("[1,2,3]"); }},
        {"a member of the wrong type", [](const Kind& kind) { return Cipher(kind.mistyped); }},
    };
    for (const auto& kind : Kinds()) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(kind.label) + ", " + damage.label);
            // Every pair of kind and damage gets an empty data folder, so a ".damaged" file found
            // below can only come from this case.
            GameData* data = StartAgain();
            const std::string path = data->GetLocalFilePath(kind.path);
            const Bytes old = damage.bytes(kind);
            WriteFileBytes(path, old);

            kind.load(*data);
            // Three results belong together: defaults in memory, the old bytes unchanged beside
            // the file, and a new readable file holding the defaults.
            EXPECT_EQ(kind.loadedJson(), kind.defaultsJson);
            EXPECT_EQ(ReadBytes(path + ".damaged"), old);
            EXPECT_EQ(Plain(path), kind.defaultsJson);
        }
    }
}

TEST_F(LocalFileTest, AFileThatCannotBeReadIsLeftAlone) {
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.label);
        GameData* data = StartAgain();
        const std::string path = data->GetLocalFilePath(kind.path);
        // A folder where the file should be: it exists, but no bytes can be read from it.
        fs::create_directory(path);
        // The file inside shows whether the folder was removed and made again, which a check for
        // the folder alone would miss.
        fs::path inside = fs::path(path) / "keep";
        WriteFileBytes(inside.string(), {1, 2, 3});

        kind.load(*data);
        // The session still gets defaults in memory; only the disk is left untouched.
        EXPECT_EQ(kind.loadedJson(), kind.defaultsJson);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(ReadBytes(inside.string()), (Bytes{1, 2, 3}));
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        // The check is limited to the settings kinds because in the notice case the settings file
        // is truly missing, and such a login does register for push.
        if (kind.path == LocalFilePath::mySetting) {
            // Settings that may be whole on disk are not a first run: no push registration.
            EXPECT_TRUE(GamePlatformPush::Current().registrations.empty());
        }
    }
}

TEST_F(LocalFileTest, ALaterDamageKeepsTheCopiesOfTheEarlierOnes) {
    GameData* data = GameData::GetInstance();
    const std::string path = data->GetLocalFilePath(LocalFilePath::myNoticeData);
    for (std::uint8_t damage = 1; damage <= 4; ++damage) {
        WriteFileBytes(path, {damage});
        // LoadLocalJsons does nothing once this flag is set, so it is cleared to make each round
        // read the newly damaged file.
        data->isLoadJsonLoaded = false;
        data->LoadLocalJsons();
    }
    // The newest three, newest first; the first is gone.
    EXPECT_EQ(ReadBytes(path + ".damaged"), (Bytes{4}));
    EXPECT_EQ(ReadBytes(path + ".damaged.1"), (Bytes{3}));
    EXPECT_EQ(ReadBytes(path + ".damaged.2"), (Bytes{2}));
    EXPECT_FALSE(fs::exists(path + ".damaged.3"));
    EXPECT_EQ(Plain(path), JsonParser::ObjectToJson(TutorialData{}));
}

TEST_F(LocalFileTest, TheFirstLoginCreatesBothFilesAndLaterLoginsLoadNothing) {
    GameData* data = GameData::GetInstance();
    data->userId = "1234";
    data->LoadLocalJsons();
    const std::string settingsPath = data->GetLocalFilePath(LocalFilePath::mySetting);
    const std::string noticePath = data->GetLocalFilePath(LocalFilePath::myNoticeData);
    EXPECT_EQ(FilesIn(H().DataPath()),
              (std::vector<std::string>{std::string("1234") + GameData::MYNOTICEDATA_LOCALFILENAME,
                                        std::string("1234") + GameData::MYSETTING_LOCALFILENAME}));
    EXPECT_EQ(Plain(settingsPath), JsonParser::ObjectToJson(*GameData::mySettingData));
    EXPECT_EQ(Plain(noticePath), JsonParser::ObjectToJson(TutorialData{}));
    // A missing settings file marks a first run, which registers for push once.
    EXPECT_EQ(GamePlatformPush::Current().registrations.size(), 1u);
    EXPECT_TRUE(data->isLoadJsonLoaded);

    // Another player in the same process keeps what the first one loaded.
    data->userId = "77";
    data->LoadLocalJsons();
    EXPECT_EQ(FilesIn(H().DataPath()).size(), 2u);
    EXPECT_EQ(GamePlatformPush::Current().registrations.size(), 1u);
}

TEST_F(LocalFileTest, SavedFilesAreReadAtLoginAndAnOlderSettingsRecordGainsTheChatEntries) {
    GameData* data = GameData::GetInstance();
    data->userId = "1234";
    const std::string settingsPath = data->GetLocalFilePath(LocalFilePath::mySetting);
    const std::string noticePath = data->GetLocalFilePath(LocalFilePath::myNoticeData);
    // An older record without the two chat entries; loading adds them in memory, which makes
    // seven.
    const Bytes fiveEntries = Cipher(
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"0"},)"
        R"({"settingName":"EFFECT","settingValue":"1"},{"settingName":"NOTIFY","settingValue":"1"},)"
        R"({"settingName":"LANGUAGE","settingValue":"de"},)"
        R"({"settingName":"LOCALPUSH","settingValue":""}]})");
    WriteFileBytes(settingsPath, fiveEntries);
    WriteFileBytes(noticePath, Cipher(R"({"arenaNotice":true,"bossTutorialClear":true})"));

    data->LoadLocalJsons();
    ASSERT_TRUE(GameData::mySettingData);
    EXPECT_EQ(GameData::mySettingData->userSettingDatas.size(), 7u);
    EXPECT_FALSE(GameData::mySettingData->GetBGM());
    EXPECT_EQ(ReadBytes(settingsPath), fiveEntries);  // written back only on the next change
    ASSERT_TRUE(GameData::myNoticeData);
    EXPECT_TRUE(GameData::myNoticeData->arenaNotice);
    EXPECT_TRUE(GameData::myNoticeData->bossTutorialClear);
    // A member absent from the file keeps its default.
    EXPECT_FALSE(GameData::myNoticeData->dailyNotice);
    // The settings were read from an existing file, so this is not a first run.
    EXPECT_TRUE(GamePlatformPush::Current().registrations.empty());

    // Changing a setting saves the whole record, so the file now has all seven entries too.
    GameData::mySettingData->SetBGM(true);
    EXPECT_EQ(JsonParser::LoadJsonFilePathAES<UserSetting>(settingsPath).userSettingDatas.size(),
              7u);
}

TEST_F(LocalFileTest, AWriteReplacesTheWholeFileOrNothing) {
    GameData* data = GameData::GetInstance();
    data->userId = "1234";
    const std::string path = data->GetLocalFilePath(LocalFilePath::myNoticeData);
    data->SaveNoticeDataLocal();  // no record yet: no file
    EXPECT_FALSE(fs::exists(path));

    GameData::myNoticeData = std::make_unique<TutorialData>();
    GameData::myNoticeData->guildNotice = true;
    data->SaveNoticeDataLocal();
    // The flag goes back to false and another is set, so a second save that kept something of the
    // first would show when the file is read back.
    GameData::myNoticeData->guildNotice = false;
    GameData::myNoticeData->expeditionTutorialClear = true;
    data->SaveNoticeDataLocal();

    TutorialData back;
    ASSERT_EQ(LocalFile::Read(path, back), LocalFile::ReadOutcome::Read);
    EXPECT_EQ(JsonParser::ObjectToJson(back), JsonParser::ObjectToJson(*GameData::myNoticeData));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(
        FilesIn(H().DataPath()),
        (std::vector<std::string>{std::string("1234") + GameData::MYNOTICEDATA_LOCALFILENAME}));

    // A write that cannot replace the target reaches the caller, leaves the target as it was
    // and no temporary file behind; the record in memory is kept.
    const std::string blocked = data->GetLocalFilePath(LocalFilePath::mySetting);
    // A folder at the target path makes the final replacement fail, whatever was written before
    // it.
    fs::create_directory(blocked);
    GameData::mySettingData = std::make_unique<UserSetting>();
    EXPECT_THROW(data->SaveMySettingDataLocal(), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_TRUE(fs::is_empty(blocked));
    // The two names are the notice file and the blocking folder; a temporary file left behind
    // would make three.
    EXPECT_EQ(FilesIn(H().DataPath()).size(), 2u);
    EXPECT_TRUE(GameData::mySettingData);
}

TEST_F(LocalFileTest, TheFirstLoginGoesOnWhenItsDefaultsCannotBeWritten) {
    // A data folder that cannot exist: its parent is a plain file, so there is nowhere to write.
    testsupport::TempDir folder;
    const fs::path blocker = folder.Path() / "blocker";
    WriteFileBytes(blocker.string(), {0});
    testsupport::GameHarnessOptions options = testsupport::SettingsOnly();
    options.dataPath = blocker / "data";
    Restart(options);
    GameData* data = GameData::GetInstance();
    data->userId = "1234";

    // Unlike the direct save in the test before, loading does not pass the failed write on to its
    // caller, so a login is not stopped by it.
    data->LoadLocalJsons();
    EXPECT_TRUE(data->isLoadJsonLoaded);
    ASSERT_TRUE(GameData::mySettingData);
    ASSERT_TRUE(GameData::myNoticeData);
    EXPECT_EQ(JsonParser::ObjectToJson(*GameData::myNoticeData),
              JsonParser::ObjectToJson(TutorialData{}));
    // No settings file was found, so the login still counts as a first run although no defaults
    // reached the disk.
    EXPECT_EQ(GamePlatformPush::Current().registrations.size(), 1u);
    EXPECT_EQ(ReadBytes(blocker.string()), (Bytes{0}));
}

TEST_F(LocalFileTest, ReadingTellsWhatItFoundAndNeverFillsARecordPartly) {
    GameData* data = GameData::GetInstance();
    const std::string path = data->GetLocalFilePath(LocalFilePath::myTerms);
    TermsCheckData record;
    record.terms = true;
    // A missing file leaves the caller's record as it was, here still true, and Read does not put
    // defaults into it.
    EXPECT_EQ(LocalFile::Read(path, record), LocalFile::ReadOutcome::Missing);
    EXPECT_TRUE(record.terms);

    // Write takes plain text and enciphers it itself, so unlike WriteFileBytes it must not be
    // given the result of Cipher.
    LocalFile::Write(path, R"({"terms":false})");
    EXPECT_EQ(LocalFile::Read(path, record), LocalFile::ReadOutcome::Read);
    EXPECT_FALSE(record.terms);

    TutorialData flags;
    flags.arenaNotice = true;
    const std::string noticePath = data->GetLocalFilePath(LocalFilePath::myNoticeData);
    // The good member stands before the mistyped one, so filling the record member by member would
    // already have set adventureNotice when the error was met.
    WriteFileBytes(noticePath, Cipher(R"({"adventureNotice":true,"arenaNotice":"no"})"));
    EXPECT_EQ(LocalFile::Read(noticePath, flags), LocalFile::ReadOutcome::Damaged);
    EXPECT_FALSE(flags.adventureNotice);  // nothing of the damaged record came in
    EXPECT_TRUE(flags.arenaNotice);
    // The first Read already moved the damaged file aside, so the second finds none. Read alone
    // does not create a new file; ReadOrCreate does that.
    EXPECT_EQ(LocalFile::Read(noticePath, flags), LocalFile::ReadOutcome::Missing);
}

}  // namespace
