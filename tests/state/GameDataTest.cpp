/*
 * Pins down how GameData names, reads and writes its local files, mostly through the settings
 * file. The user id and the LocalFilePath kind give a path, and the tests plant or inspect bytes
 * at that path around a load or a save. Contents are JSON passed through EncryptAES, so results
 * are compared as encrypted bytes or as JSON text. A settings load can also register for push and
 * load a text table. That state is reached statically, so tests that load repeatedly call Restart
 * first and then fetch the holder again.
 */
#include "engine/core/Application.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "support/GameHarness.h"
#include "tables/EncryptAES.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::GamePlatformPush;

class GameDataTest : public testsupport::GameTest {
protected:
    GameDataTest() : GameTest(testsupport::SettingsOnly()) {}

    // A file that is missing or cannot be opened gives an empty vector and no error, so a
    // comparison with expected contents fails normally. Binary mode matters because encrypted
    // bytes may look like line endings.
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Truncating keeps the tail of a longer earlier file from surviving behind the new bytes. The
    // folder must already exist, as an output stream does not create one.
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(GameDataTest, LocalFilePathsJoinTheUserIdAndTheFileNameWithoutSeparator) {
    struct Case {
        std::optional<std::string> userId;
        LocalFilePath kind;
        std::string tail;  // after the data path and "/"
    };
    // The id and the file name are joined directly. For myMission and for the value 7 there is no
    // file name, so the path ends with the id, or right after the slash when there is no id
    // either.
    const Case cases[] = {
        {std::nullopt, LocalFilePath::mySetting, GameData::MYSETTING_LOCALFILENAME},
        {"1234", LocalFilePath::mySetting, std::string("1234") + GameData::MYSETTING_LOCALFILENAME},
        {"1234", LocalFilePath::myRewardChest,
         std::string("1234") + GameData::MYREWARDCHEST_LOCALFILENAME},
        {"1234", LocalFilePath::myShopData,
         std::string("1234") + GameData::MYSHOPDATA_LOCALFILENAME},
        {"1234", LocalFilePath::myNoticeData,
         std::string("1234") + GameData::MYNOTICEDATA_LOCALFILENAME},
        {std::nullopt, LocalFilePath::myTerms, GameData::MYTERMSCHECKDATA_LOCALFILENAME},
        {"1234", LocalFilePath::myMission, "1234"},
        {"1234", static_cast<LocalFilePath>(7), "1234"},
        {std::nullopt, LocalFilePath::myMission, ""},
        // Every kind with a file name, before login and with an id holding letters.
        {std::nullopt, LocalFilePath::myNoticeData, GameData::MYNOTICEDATA_LOCALFILENAME},
        {std::nullopt, LocalFilePath::myRewardChest, GameData::MYREWARDCHEST_LOCALFILENAME},
        {std::nullopt, LocalFilePath::myShopData, GameData::MYSHOPDATA_LOCALFILENAME},
        {"a1b2", LocalFilePath::myNoticeData,
         std::string("a1b2") + GameData::MYNOTICEDATA_LOCALFILENAME},
        {"a1b2", LocalFilePath::myTerms,
         std::string("a1b2") + GameData::MYTERMSCHECKDATA_LOCALFILENAME},
        {"Ab9", LocalFilePath::myTerms,
         std::string("Ab9") + GameData::MYTERMSCHECKDATA_LOCALFILENAME},
    };
    GameData* data = GameData::GetInstance();
    const std::string base = engine::Application::PersistentDataPath() + "/";
    // Confirms that the paths lead into the harness's own data folder, before the tests of this
    // class rely on that for writing files.
    EXPECT_EQ(std::filesystem::path(engine::Application::PersistentDataPath()), H().DataPath());
    for (const auto& c : cases) {
        data->userId = c.userId;
        EXPECT_EQ(data->GetLocalFilePath(c.kind), base + c.tail)
            << c.userId.value_or("(no id)") << " kind " << static_cast<int>(c.kind);
    }

    // An id that is not plain letters and digits names no file: stripped, "12/34" would share
    // the file of "1234", and "../x" could lead out of the data folder.
    for (const char* id :
         {"12/34", "../../etc/x", "", "12 34", "1234\n", "\xD9\xA1\xD9\xA2", "..", "12.34"}) {
        data->userId = id;
        // One kind with a file name and one without are tried, so the id is checked whichever kind
        // is asked for. The empty id is refused too, although a missing one is accepted in the
        // table above.
        for (const LocalFilePath kind : {LocalFilePath::mySetting, LocalFilePath::myMission}) {
            EXPECT_THROW(data->GetLocalFilePath(kind), std::invalid_argument) << "\"" << id << "\"";
        }
    }
    data->userId = "12/34";
    // A record has to be in place for this check, because a save without one writes nothing. The
    // exception then comes from building the path, and no file appears under the stripped id
    // "1234".
    GameData::mySettingData = std::make_unique<UserSetting>();
    EXPECT_THROW(data->SaveMySettingDataLocal(), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(
        H().DataPath() / (std::string("1234") + GameData::MYSETTING_LOCALFILENAME)));
}

TEST_F(GameDataTest, SettingLoadOnlyReadsTheFileOrCreatesTheDefaults) {
    // Each part of this file differs from the defaults in a way the test can see: the music is
    // off, there are five entries instead of seven, and the language "de" brings in a text table.
    const std::string fiveEntries =
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"0"},)"
        R"({"settingName":"EFFECT","settingValue":"1"},{"settingName":"NOTIFY","settingValue":"1"},)"
        R"({"settingName":"LANGUAGE","settingValue":"de"},)"
        R"({"settingName":"LOCALPUSH","settingValue":""}]})";
    enum class File { Missing, Valid, Damaged };
    struct Case {
        const char* label;
        File file;
        bool bgm;
        std::size_t entries;
        // True for the cases that end up creating the defaults; a file that was read registers
        // nothing.
        bool registersPush;
        const char* textOf20056;  // which table was loaded, if any
    };
    const Case cases[] = {
        {"first run", File::Missing, true, 7, true, nullptr},
        // Read as it stands: the chat entries are only added at login.
        {"a saved file", File::Valid, false, 5, false, "Hinweis"},
        {"a damaged file counts as missing", File::Damaged, true, 7, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The push registrations are counted exactly and the settings record is static, so each
        // case needs a fresh start. Pointers to the holder from before the restart must not be
        // used again.
        Restart();
        GameData* data = GameData::GetInstance();
        const std::string path = data->GetLocalFilePath(LocalFilePath::mySetting);
        // Removing a file that does not exist is not an error, so this also serves the first case.
        // Later cases must not find the file an earlier one wrote.
        std::filesystem::remove(path);
        std::vector<std::uint8_t> written;
        if (c.file == File::Valid) {
            written = EncryptAES::Encrypt256(fiveEntries);
        } else if (c.file == File::Damaged) {
            // Forty bytes are not a whole number of 16-byte AES blocks: 2 x 16 leaves 8 over.
            written = std::vector<std::uint8_t>(40, 3);
        }
        if (c.file != File::Missing) {
            WriteBytes(path, written);
        }

        data->SettingLoadOnly();
        ASSERT_TRUE(GameData::mySettingData);
        EXPECT_EQ(GameData::mySettingData->GetBGM(), c.bgm);
        EXPECT_EQ(GameData::mySettingData->userSettingDatas.size(), c.entries);
        EXPECT_EQ(GamePlatformPush::Current().registrations.size(), c.registersPush ? 1u : 0u);
        if (c.registersPush) {
            const auto& call = GamePlatformPush::Current().registrations.front();
            EXPECT_TRUE(call.configuration.pushEnabled);
            EXPECT_TRUE(call.configuration.adAgreement);
            EXPECT_FALSE(call.configuration.adAgreementNight);
            // The defaults are on disk.
            EXPECT_EQ(Bytes(path),
                      EncryptAES::Encrypt256(JsonParser::ObjectToJson(*GameData::mySettingData)));
        } else {
            // Loading a valid file does not write it back, so even its encrypted bytes are
            // unchanged.
            EXPECT_EQ(Bytes(path), written);
        }
        // The defaults leave the text table unloaded, so LocalManager is not ready after a first
        // run or a damaged file.
        if (c.textOf20056) {
            EXPECT_TRUE(LocalManager::GetIsReady());
            EXPECT_EQ(LocalManager::GetStr("20056"), c.textOf20056);
        } else {
            EXPECT_FALSE(LocalManager::GetIsReady());
        }
    }
}

TEST_F(GameDataTest, ASettingsFileThatCannotBeReadIsLeftUntouched) {
    GameData* data = GameData::GetInstance();
    const std::string path = data->GetLocalFilePath(LocalFilePath::mySetting);
    // A folder where the file should be: it exists, and reading it fails.
    std::filesystem::create_directories(std::filesystem::path(path) / "kept");

    data->SettingLoadOnly();
    ASSERT_TRUE(GameData::mySettingData);
    EXPECT_TRUE(GameData::mySettingData->GetBGM());  // the defaults, in memory only
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path) / "kept"));
    // A missing or damaged file leads to a registration along with the saved defaults. Here the
    // defaults are not saved, and no registration is made.
    EXPECT_TRUE(GamePlatformPush::Current().registrations.empty());
    const auto errors = data->TakeLocalFileErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    // Taking the errors also clears them, so each one is handed out once.
    EXPECT_TRUE(data->TakeLocalFileErrors().empty());
    // With no user id set after the restart, the path below is the same one, so the folder has to
    // go before a file can be written there.
    std::filesystem::remove_all(path);

    // A file the process may not read (only a process without root rights is refused).
    if (::geteuid() != 0) {
        Restart();
        data = GameData::GetInstance();
        const std::string locked = data->GetLocalFilePath(LocalFilePath::mySetting);
        const auto saved = EncryptAES::Encrypt256(R"({"userSettingDatas":[]})");
        WriteBytes(locked, saved);
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        data->SettingLoadOnly();
        // The rights are given back before the comparison, because this process reads the file
        // through the same permissions.
        std::filesystem::permissions(
            locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(Bytes(locked), saved);
        EXPECT_EQ(data->TakeLocalFileErrors().size(), 1u);
    }
}

TEST_F(GameDataTest, SavingWithoutARecordWritesNothing) {
    GameData* data = GameData::GetInstance();
    data->SaveMySettingDataLocal();
    EXPECT_FALSE(std::filesystem::exists(data->GetLocalFilePath(LocalFilePath::mySetting)));

    // Once logged in, the record goes to the player's own file.
    GameData::mySettingData = std::make_unique<UserSetting>();
    data->userId = "77";
    // No save is called here, yet the file is read back next: changing the setting writes the
    // record itself. That is why the user id is set first, as it decides which file is written.
    GameData::mySettingData->SetBGM(false);
    // The path is spelled out by hand, so this check does not depend on GetLocalFilePath being
    // right.
    const auto saved = JsonParser::LoadJsonFilePathAES<UserSetting>(
        engine::Application::PersistentDataPath() + "/77" + GameData::MYSETTING_LOCALFILENAME);
    EXPECT_EQ(JsonParser::ObjectToJson(saved), JsonParser::ObjectToJson(*GameData::mySettingData));
}

}  // namespace
