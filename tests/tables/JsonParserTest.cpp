/*
 * Exercises the way of a record through JSON text to a file and back, both enciphered and plain. A
 * save is checked against the bytes on disk, then against the record that loading returns. Further
 * tests damage the file, block the save, leave an old temporary file behind or let two processes
 * save at once, and expect either a whole record or an error that names the path. The fixture
 * installs the build settings and a fresh folder before each test and takes both away afterwards;
 * the last test also uses that folder as the resource root.
 */
#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "platform/JsonRecordImpl.h"
#include "support/ChildProcess.h"
#include "support/EngineHarness.h"
#include "tables/EncryptAES.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

struct JsonParserTestEntry {
    int code = 0;
    long long amount = 0;
    bool operator==(const JsonParserTestEntry&) const = default;
};
ZUG_JSON_DECLARE(JsonParserTestEntry)
ZUG_JSON_DEFINE(JsonParserTestEntry, code, amount)

struct JsonParserTestFile {
    // The defaults matter to the tests: a text that leaves fields out loads with these values, so
    // {} gives version 1, an empty name and no entries.
    int version = 1;
    std::string name;
    bool terms = false;
    std::vector<JsonParserTestEntry> entries;
    bool operator==(const JsonParserTestFile&) const = default;
};
ZUG_JSON_DECLARE(JsonParserTestFile)
ZUG_JSON_DEFINE(JsonParserTestFile, version, name, terms, entries)

namespace {

using platform::BuildSettings;

class JsonParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSettings::SetCurrent(
            BuildSettings::LoadFile(std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json"));
        // A random folder name keeps test runs that go on at the same time out of each other's
        // files.
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zug-jsonparser-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        // Each value differs from the field's default, so a field lost on the way through JSON
        // makes the comparison fail.
        record_.version = 3;
        record_.name = "player";
        record_.terms = true;
        // The first amount is 2^53 + 1, which a double cannot hold: a parser that went through
        // floating point would return 9007199254740992. The second checks the sign.
        record_.entries = {{1, 9007199254740993LL}, {2, -1}};
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        // The current settings are shared by the whole process, so they must not outlive the test.
        BuildSettings::ResetCurrent();
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Reads in binary mode, so no newline is translated and the bytes can be compared one by one.
    // A file that cannot be opened gives an empty list, not an error.
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Returns the message of a failed load. filesystem_error derives from runtime_error, so a
    // missing file is caught here too; an exception of an unrelated type passes through and fails
    // the test. The text for no error holds no path, so a search for the path fails as well.
    static std::string LoadError(const std::string& path) {
        try {
            JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "(no error)";
    }

    // Directory order is unspecified, so the names are sorted before they are compared. Leftover
    // temporary files and folders are listed too, but not what lies inside the folders.
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
    JsonParserTestFile record_;
};

TEST_F(JsonParserTest, EncipheredFileRoundTripsWithExactlyTheCipherBytes) {
    const auto path = PathOf("settings.dat");
    const auto json = JsonParser::ObjectToJson(record_);
    EXPECT_EQ(JsonParser::JsonToOject<JsonParserTestFile>(json), record_);

    JsonParser::CreateJsonFileAES(path, json);
    // The file holds the cipher bytes alone, without header or trailer. This also needs the cipher
    // to give the same output for the same text.
    EXPECT_EQ(Bytes(path), EncryptAES::Encrypt256(json));
    EXPECT_EQ(JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path), record_);

    // The same record gives the same bytes; a shorter text leaves no tail of the old one.
    const auto first = Bytes(path);
    JsonParser::CreateJsonFileAES(path, JsonParser::ObjectToJson(record_));
    EXPECT_EQ(Bytes(path), first);
    JsonParser::CreateJsonFileAES(path, "{}");
    EXPECT_EQ(Bytes(path), EncryptAES::Encrypt256("{}"));
    EXPECT_EQ(JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path), JsonParserTestFile{});
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(JsonParserTest, DamagedForeignOrMisshapenFilesFailCleanlyAndStayOnDisk) {
    const auto good = EncryptAES::Encrypt256(JsonParser::ObjectToJson(record_));
    // The cases below cut up to 16 bytes off the end; with at least two blocks, one whole block
    // still remains.
    ASSERT_GE(good.size(), 32u);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"one byte cut off", {good.begin(), good.end() - 1}},
        {"last block cut off", {good.begin(), good.end() - 16}},
        {"empty", {}},
        {"written under another key",
         platform::Aes256Cbc::Encrypt(JsonParser::ObjectToJson(record_),
                                      "another-key-of-32-bytes-exactly!", "mogwestharplunde")},
        {"enciphered text that is not JSON", EncryptAES::Encrypt256("{\"version\":")},
        {"JSON that cannot fill the record", EncryptAES::Encrypt256(R"({"version":"3"})")},
        {"a bare array", EncryptAES::Encrypt256("[]")},
    };
    for (const auto& [label, bytes] : files) {
        SCOPED_TRACE(label);
        const auto path = PathOf("damaged.dat");
        WriteBytes(path, bytes);
        const auto message = LoadError(path);
        EXPECT_NE(message.find(path), std::string::npos) << message;
        // A failed load must leave the file as it was, neither deleting it nor writing a new one
        // in its place.
        EXPECT_EQ(Bytes(path), bytes);
    }
}

TEST_F(JsonParserTest, MissingFileIsAnErrorWithItsPath) {
    const auto path = PathOf("missing.dat");
    EXPECT_THROW(JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path),
                 std::filesystem::filesystem_error);
    EXPECT_NE(LoadError(path).find(path), std::string::npos);
    // The plain loader takes folder and name apart and adds the .json ending itself.
    EXPECT_THROW(JsonParser::LoadJsonFile<JsonParserTestFile>(folder_.string(), "missing"),
                 std::filesystem::filesystem_error);
}

TEST_F(JsonParserTest, InterruptedOrFailedWritesLeaveTheOldFileWhole) {
    const auto path = PathOf("local.dat");
    JsonParser::CreateJsonFileAES(path, JsonParser::ObjectToJson(record_));
    const auto old = Bytes(path);

    // A run that stopped after writing its temporary file but before renaming it: the file is
    // whole, and the next save neither reads nor reuses what that run left.
    const auto stale = PathOf(".local.dat.1-0-1.tmp");
    // Five bytes are too few for a whole cipher block, and the size check further down shows that
    // the next save did not write here.
    WriteBytes(stale, {old.begin(), old.begin() + 5});
    EXPECT_EQ(JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path), record_);
    JsonParserTestFile next = record_;
    // The new version number tells the second save from the first when the file is read back.
    next.version = 4;
    JsonParser::CreateJsonFileAES(path, JsonParser::ObjectToJson(next));
    EXPECT_EQ(JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path), next);
    EXPECT_EQ(Bytes(stale).size(), 5u);
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{".local.dat.1-0-1.tmp", "local.dat"}));
    std::filesystem::remove(stale);

    // The rename fails (a folder stands where the file goes): an error, and no temporary left.
    const auto blocked = PathOf("blocked");
    // The folder is not empty, so the check after the failed save can also show that its content
    // survived.
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
    EXPECT_THROW(JsonParser::CreateJsonFileAES(blocked, "{}"), std::filesystem::filesystem_error);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(blocked) / "inside"));
    EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"blocked", "local.dat"}));

    // A folder that does not exist.
    EXPECT_THROW(JsonParser::CreateJsonFileAES(PathOf("no/such/folder.dat"), "{}"),
                 std::filesystem::filesystem_error);
}

// The two names differ in letter and length, 3000 against 5000, so a file mixed from both saves,
// or a short one with the tail of the long one, would match neither record.
TEST_F(JsonParserTest, TwoProcessesSavingAtOnceEachLandWhole) {
    const auto path = PathOf("shared.dat");
    JsonParserTestFile first = record_;
    first.name = std::string(3000, 'a');
    JsonParserTestFile second = record_;
    second.name = std::string(5000, 'b');
    // Each process saves its own record again and again; every save must succeed.
    const auto saveMany = [&](const JsonParserTestFile& record) {
        // The inner function keeps references to path and to the caller's record, so both have to
        // live until the children are done; here they are locals of the test.
        return [&path, &record] {
            int failures = 0;
            for (int i = 0; i < 200; ++i) {
                try {
                    JsonParser::CreateJsonFileAES(path, JsonParser::ObjectToJson(record));
                } catch (const std::exception&) {
                    ++failures;
                }
            }
            // The count is how a child reports to the parent, since a check failing inside the
            // child would not reach the parent's test. Zero means that all 200 saves worked.
            return std::min(failures, 100);
        };
    };
    const int a = testsupport::StartChildProcess(saveMany(first));
    // Both children are started before either is waited for; waiting in between would run the
    // saves one after the other.
    const int b = testsupport::StartChildProcess(saveMany(second));
    EXPECT_EQ(testsupport::WaitForChild(a), 0);
    EXPECT_EQ(testsupport::WaitForChild(b), 0);

    const auto last = JsonParser::LoadJsonFilePathAES<JsonParserTestFile>(path);
    // Either process may be the last to save, so both records are right, but nothing in between.
    EXPECT_TRUE(last == first || last == second);
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"shared.dat"});
}

TEST_F(JsonParserTest, PlainFileIsUtf8WithoutByteOrderMark) {
    // The letter takes two bytes in UTF-8, C3 A9, and the file must hold exactly these bytes with
    // nothing before the opening brace.
    const std::string expected = "{\"name\":\"\xC3\xA9\"}";
    JsonParser::CreateJsonFile(folder_.string(), "plain", expected);
    const auto path = PathOf("plain.json");
    EXPECT_EQ(Bytes(path), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(JsonParser::LoadJsonFile<JsonParserTestFile>(folder_.string(), "plain").name,
              "\xC3\xA9");

    JsonParser::CreateJsonFile(folder_.string(), "plain", JsonParser::ObjectToJson(record_));
    EXPECT_EQ(JsonParser::LoadJsonFile<JsonParserTestFile>(folder_.string(), "plain"), record_);

    WriteBytes(path, {'[', ']'});
    EXPECT_THROW(JsonParser::LoadJsonFile<JsonParserTestFile>(folder_.string(), "plain"),
                 platform::JsonError);
}

}  // namespace

TEST_F(JsonParserTest, ResourcesLoadEncipheredOrAfterTheirOrderMark) {
    std::filesystem::create_directories(folder_ / "json");
    WriteBytes(PathOf("json/table.bytes"),
               EncryptAES::Encrypt256(JsonParser::ObjectToJson(record_)));
    const std::string plain = "\xEF\xBB\xBF" + JsonParser::ObjectToJson(record_);
    WriteBytes(PathOf("json/plain.bytes"), std::vector<std::uint8_t>(plain.begin(), plain.end()));
    // Two bytes of the three-byte order mark: the loader has to cope with a text shorter than the
    // mark and still report the resource by name.
    WriteBytes(PathOf("json/short.bytes"), {0xEF, 0xBB});
    // 32 bytes are two full cipher blocks, so the length is acceptable and the failure has to come
    // from the content.
    WriteBytes(PathOf("json/garbage.bytes"), std::vector<std::uint8_t>(32, 7));

    testsupport::HarnessOptions options;
    options.resources = folder_;
    testsupport::EngineHarness h(options);
    // Resources are named without the .bytes ending, relative to the folder given to the harness.
    EXPECT_EQ(JsonParser::LoadJsonFileResourceAES<JsonParserTestFile>("json/table"), record_);
    EXPECT_EQ(JsonParser::LoadJsonFileResource<JsonParserTestFile>("json/plain"), record_);
    auto errorOf = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_NE(errorOf([] {
                  JsonParser::LoadJsonFileResourceAES<JsonParserTestFile>("json/none");
              }).find("json/none"),
              std::string::npos);
    EXPECT_NE(errorOf([] {
                  JsonParser::LoadJsonFileResource<JsonParserTestFile>("json/short");
              }).find("json/short"),
              std::string::npos);
    EXPECT_NE(errorOf([] {
                  JsonParser::LoadJsonFileResourceAES<JsonParserTestFile>("json/garbage");
              }).find("json/garbage"),
              std::string::npos);
}
