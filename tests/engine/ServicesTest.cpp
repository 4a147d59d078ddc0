/*
 * Checks the engine's saved preferences, resource loading, scripted input and clock through their
 * static calls, nearly always while an EngineHarness is alive. Tests that touch the disk create a
 * TempDir first and the harness after it, so the harness is destroyed before the folder object. A
 * restart is played by ending one harness scope and opening a second harness on the same data
 * path. Input tests queue a script first and then step frames, reading the state after each step.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "support/ChildProcess.h"
#include "support/EngineHarness.h"
#include "support/FileModes.h"

using engine::Input;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Resources;

// The inner scope must end before the second harness is built, so the later reads can only be
// answered from what reached the disk, not from values still in memory.
TEST(Preferences, ValuesSurviveARestartThroughSave) {
    testsupport::TempDir dir;
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetInt("AutoLogin", 1);
        PlayerPrefs::SetFloat("SoundVolume", 0.25f);
        PlayerPrefs::SetString("Name", "x\"y");
        EXPECT_EQ(PlayerPrefs::GetInt("AutoLogin"), 1);  // visible at once
        PlayerPrefs::Save();
        // Set after the save and never saved again, this value must be lost when the scope ends:
        // destroying the harness without a pause or a Shutdown is not expected to write
        // preferences.
        PlayerPrefs::SetInt("Unsaved", 5);
    }
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    EXPECT_EQ(PlayerPrefs::GetInt("AutoLogin"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "x\"y");
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundVolume", 3), 3);  // another type reads as the default
}

// Neither key is saved explicitly. B is set after the pause began, so it can reach the second
// harness only through the save made in Shutdown.
TEST(Preferences, PauseAndQuitSave) {
    testsupport::TempDir dir;
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetInt("A", 1);
        h.GetEngine().SetPaused(true);
        PlayerPrefs::SetInt("B", 2);
        h.GetEngine().Shutdown();
    }
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);
}

namespace {

// Reads in binary mode so that the comparison is byte for byte. A file that cannot be opened gives
// an empty string, the same as an empty file, so callers that care must check existence
// separately.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

// Text that does not parse, a top-level array and an empty file all count as damaged. An object
// with unusable entries does not: it is read, its entries are absent, and no copy is set aside.
TEST(Preferences, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* content;
        bool damaged;  // false: a readable object whose entries read as absent
    } cases[] = {
        {"{not json", true},
        {"[1,2]", true},
        {"", true},
        {"{\"a\": 5, \"b\": {\"int\": \"x\"}}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        testsupport::TempDir dir;
        const auto path = dir.Path() / "prefs.json";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the harness starts and reads it.
        std::ofstream(path) << c.content;
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
        // The row with empty content needs this check, because FileText would return "" for a
        // missing copy too and the comparison below would pass.
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "prefs.json.damaged"), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(FileText(dir.Path() / "prefs.json.damaged"), c.content);
        }
        // The store must stay usable after the damage. The exact text shows the saved form, key to
        // type to value. In the last row the unusable entry "b" is gone after the save, and "a"
        // has changed from a bare 5 to {"int":3}.
        PlayerPrefs::SetInt("a", 3);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(FileText(path), R"({"a":{"int":3}})");
    }
}

// An unreadable file may still hold good data, so it is handled differently from a damaged one:
// the keys read as absent, but saving fails and the file is neither replaced nor moved aside.
TEST(Preferences, AFileThatCannotBeReadIsNeverWrittenOver) {
    testsupport::TempDir dir;
    const auto path = dir.Path() / "prefs.json";
    const std::string saved = R"({"AutoLogin":{"int":1},"BattleSpeed":{"float":2.0}})";
    std::ofstream(path) << saved;
    std::filesystem::permissions(path, std::filesystem::perms::none);
    {
        // Declared before the harness, so it is destroyed after it and also covers the harness's
        // teardown.
        const testsupport::FileModesHold modes;
        // File permissions do not stop a privileged process from reading. This precondition ends
        // the test there, instead of letting the later checks run against a readable file.
        ASSERT_FALSE(std::ifstream(path)) << "the test needs a file it cannot read";
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        EXPECT_FALSE(PlayerPrefs::HasKey("AutoLogin"));
        PlayerPrefs::SetInt("AutoLogin", 0);
        EXPECT_FALSE(PlayerPrefs::Save()) << "the save refuses to write over it";
        h.GetEngine().Shutdown();  // the quit's save writes nothing either
    }
    // Read permission has to come back before FileText runs, otherwise it would return an empty
    // string and the comparison would fail for the wrong reason.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(FileText(path), saved);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.json"}) << "no copy, no temporary file";
}

// Each setter reports whether it took the value. Accepted values must come back identical from a
// second harness, and a refused one must leave the store as it was.
TEST(Preferences, ValuesRoundTripExactlyOrAreRefusedWhenSet) {
    testsupport::TempDir dir;
    const int ints[] = {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The list covers values that are easily lost in text: 0.1f has no short exact binary form,
    // -0.0f carries only a sign, and denorm_min is the smallest positive float.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min()};
    // The last string needs its explicit length of 3, since building it from the literal alone
    // would stop at the zero byte and store just "a".
    const std::string texts[] = {"", "x\"y\\z", "닉네임😀", std::string("a\0b", 3)};
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        for (std::size_t i = 0; i < std::size(ints); ++i)
            EXPECT_TRUE(PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < std::size(floats); ++i)
            EXPECT_TRUE(PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]));
        for (std::size_t i = 0; i < std::size(texts); ++i)
            EXPECT_TRUE(PlayerPrefs::SetString("s" + std::to_string(i), texts[i]));

        // What JSON cannot hold is refused, and the old value stays.
        PlayerPrefs::SetFloat("volume", 0.5f);
        for (float bad :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity()}) {
            EXPECT_FALSE(PlayerPrefs::SetFloat("volume", bad)) << bad;
            EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        }
        // The byte 0xFF never occurs in UTF-8, so the string is refused. The key did not exist
        // before, and the refusal must not create it.
        EXPECT_FALSE(PlayerPrefs::SetString("name", "bad \xFF byte"));
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        // Keys are checked as well as values: 0xC0 0xAF is an overlong form, which UTF-8 does not
        // allow.
        EXPECT_FALSE(PlayerPrefs::SetInt("key \xC0\xAF", 1));
        // The save succeeds because the refused values never entered the store.
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    // The fallback 42 is in neither number list, and "?" is not among the texts, so a key that was
    // lost cannot pass as a stored value.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f);
        // Compares the bytes because -0.0f == 0.0f is true, so an ordinary comparison would miss a
        // lost sign.
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " read " << read;
    }
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "?"), texts[i]);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

// Each bad entry would turn into a plausible value if it were simply converted. 4294967296 is 2^32
// and would become 0 when cut to 32 bits, -2147483649 would wrap to 2147483647, and 1.5 would
// truncate to 1. The decimal 0.1 read as a double equals no float, while 0.5 does, so only "half"
// is accepted. An entry with two types is ambiguous and is absent too.
TEST(Preferences, ADamagedValueReadsAsAbsentNeverAsAnotherNumber) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "prefs.json") << R"({
        "beyond32": {"int": 4294967296}, "below32": {"int": -2147483649},
        "fraction": {"int": 1.5}, "huge": {"float": 1e300}, "betweenFloats": {"float": 0.1},
        "text": {"int": "7"}, "null": {"float": null}, "kind": {"bool": true},
        "two": {"int": 1, "float": 2}, "fine": {"int": -7}, "half": {"float": 0.5}})";
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    for (const char* key : {"beyond32", "below32", "fraction", "huge", "betweenFloats", "text",
                            "null", "kind", "two"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // Damage is judged entry by entry, so good values in the same file remain readable.
    EXPECT_EQ(PlayerPrefs::GetInt("fine"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("half"), 0.5f);
}

// The old file is read as a baseline before the failing save, then compared byte for byte
// afterwards.
TEST(Preferences, AFailedSaveIsReportedAndKeepsTheOldFile) {
    testsupport::TempDir dir;
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetInt("kept", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    std::ifstream before(dir.Path() / "prefs.json", std::ios::binary);
    const std::string old{std::istreambuf_iterator<char>(before), {}};

    // A full disk: the file size limit stops the write part-way.
    const int status = testsupport::RunInChildProcess([&] {
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write returns an error that Save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetString("big", std::string(100000, 'x'));
        // Set only after the harness is up and the value is stored. The text of 100000 characters
        // is far beyond 4096 bytes, so the save starts writing and then fails.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The result is inverted for the exit status: a save that wrongly claims success gives 1,
        // and the expected failure gives 0.
        return PlayerPrefs::Save() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the save reports the failure";
    std::ifstream after(dir.Path() / "prefs.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), old);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"prefs.json"}) << "no temporary file is left";
}

// Empty and "." segments are dropped and backslashes count as separators, so "/a//b/./c" becomes
// "a/b/c". A path with nothing left, such as "./", is refused. So is "a/..", although it would not
// climb above the folder.
TEST(ResourcePaths, NormalisedAndConfinedToTheFolder) {
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    };
    for (const Case& c :
         {Case{"json/characters", "json/characters"}, Case{"/a//b/./c", "a/b/c"},
          Case{"a\\b", "a/b"}, Case{"../etc/passwd", nullptr}, Case{"a/../../b", nullptr},
          Case{"a/..", nullptr}, Case{"", nullptr}, Case{"./", nullptr}}) {
        auto n = Resources::Normalize(c.in);
        // A null expected text selects the refusal check. In the other branch value_or turns an
        // unexpected refusal into a readable mismatch instead of reading an empty optional.
        if (c.out)
            EXPECT_EQ(n.value_or("<refused>"), c.out) << c.in;
        else
            EXPECT_FALSE(n.has_value()) << c.in;
    }
}

TEST(ResourcePaths, TextAssetsLoadByPathWithOrWithoutExtension) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "json");
    std::ofstream(dir.Path() / "json" / "table.bytes") << "abc";
    // This file lies beside the resource folder, so "../secret" points at something that really
    // exists. The load below must fail because of the path, not because the file is absent.
    std::ofstream(dir.Path() / "secret.txt") << "outside";
    testsupport::EngineHarness h(
        {.resources = dir.Path() / "json", .filePreferences = false, .dataPath = {}});
    auto t = Resources::Load<engine::TextAsset>("table");
    // ASSERT stops the test here on a null result, before the pointer is dereferenced.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetText(), "abc");
    EXPECT_EQ(t->Name(), "table");
    EXPECT_TRUE(Resources::Load<engine::TextAsset>("table.bytes"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("../secret"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("missing"));
    EXPECT_FALSE(Resources::Load<engine::Prefab>("table"));  // wrong kind
}

// None of these names contains "..", so checking the text of the path is not enough: what matters
// is where the links lead.
TEST(ResourcePaths, ASymbolicLinkCannotLeadOutOfTheFolder) {
    testsupport::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "res" / "sub");
    fs::create_directories(dir.Path() / "outside");
    std::ofstream(dir.Path() / "outside" / "secret.txt") << "outside";
    // A valid description, since a lone width is enough to load a sprite. The failed sprite load
    // below therefore cannot be put down to bad content.
    std::ofstream(dir.Path() / "outside" / "secret.sprite") << R"({"width": 1})";
    std::ofstream(dir.Path() / "res" / "sub" / "ok.txt") << "inside";
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "res" / "away");
    // A relative link target is resolved from the folder that holds the link, so this one leads
    // from res up and into outside.
    fs::create_symlink("../outside/secret.txt", dir.Path() / "res" / "file.txt");
    fs::create_directory_symlink("sub", dir.Path() / "res" / "inner");
    testsupport::EngineHarness h(
        {.resources = dir.Path() / "res", .filePreferences = false, .dataPath = {}});
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("away/secret"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("away/secret.txt"));
    EXPECT_FALSE(Resources::Load<engine::Sprite>("away/secret"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("file"));
    // A link that stays inside the folder is followed.
    auto inner = Resources::Load<engine::TextAsset>("inner/ok");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetText(), "inside");
}

// The same bad text is seen in two ways: Resources::Load gives null, while FromText throws a
// runtime_error whose message names the field and the document. The limits are those of a 32-bit
// int, so 2147483648 fails by one. A number written with a decimal point is accepted when it is
// whole, as 64.0 is, but 1.5 is not.
TEST(ResourcePaths, ASizeThatDoesNotFitItsFieldIsALoadErrorNamingFieldAndDocument) {
    struct Case {
        const char* text;
        const char* field;  // nullptr: loads
    };
    const Case cases[] = {
        {R"({"width": 3e9, "height": 1})", "\"width\""},
        {R"({"width": 1, "height": -3e9})", "\"height\""},
        {R"({"width": 2147483648})", "\"width\""},
        {R"({"width": -2147483649})", "\"width\""},
        {R"({"width": 1.5})", "\"width\""},
        {R"({"width": "64"})", "\"width\""},
        {R"({"width": 1e300})", "\"width\""},
        {R"({"width": 2147483647.0, "height": -2147483648})", nullptr},
        {R"({"width": 64.0})", nullptr},
    };
    testsupport::TempDir dir;
    testsupport::HarnessOptions options;
    options.resources = dir.Path();
    testsupport::EngineHarness h(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both files share the name "d", and the requested type decides which one is read. They
        // are rewritten for each case, so a result kept from an earlier case would fail the rows
        // that change from refused to loading.
        std::ofstream(dir.Path() / "d.sprite", std::ios::trunc) << c.text;
        std::ofstream(dir.Path() / "d.texture", std::ios::trunc) << c.text;
        EXPECT_EQ(Resources::Load<engine::Sprite>("d") != nullptr, c.field == nullptr);
        EXPECT_EQ(Resources::Load<engine::Texture>("d") != nullptr, c.field == nullptr);
        if (!c.field)
            continue;
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the two lambdas would have different types and the braced list could not be deduced.
        for (const auto& load : {+[](const char* t) { engine::Sprite::FromText(t, "ui/d"); },
                                 +[](const char* t) { engine::Texture::FromText(t, "ui/d"); }}) {
            try {
                load(c.text);
                // Reached only when the call did not throw. It records the failure and lets the
                // remaining cases run.
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos)
                    << error.what();
                EXPECT_NE(std::string(error.what()).find("\"ui/d\""), std::string::npos)
                    << error.what();
            }
        }
    }
    // A border value beyond the float range.
    EXPECT_THROW(engine::Sprite::FromText(R"({"border": [0, 0, 0, 1e300]})", "ui/d"),
                 std::runtime_error);
}

// Remembering a folder's names must not hide later changes. Load counts are compared as
// differences, so loads made before the baseline do not matter.
TEST(ResourcePaths, AFolderThatChangesIsReadAgain) {
    testsupport::TempDir dir;
    const auto folder = dir.Path() / "json";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "old.bytes") << "old";
    // An old folder's names are remembered after the first load from it.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // The folder's time is set back after the file is created, because creating an entry updates
    // that time.
    std::filesystem::last_write_time(folder, anHourAgo);
    testsupport::EngineHarness h(
        {.resources = dir.Path(), .filePreferences = false, .dataPath = {}});
    const auto& resources = h.GetEngine().GetResources();
    const std::size_t before = resources.LoadCount();
    ASSERT_TRUE(Resources::Load<engine::TextAsset>("json/old"));
    EXPECT_EQ(resources.LoadCount(), before + 1);  // the one file read, once
    // Asking for the name before it exists makes the next step stricter: this miss must not be
    // remembered once the file appears.
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("json/new"));
    // Files added or removed later are seen, whenever they come.
    std::ofstream(folder / "new.bytes") << "new";
    auto fresh = Resources::Load<engine::TextAsset>("json/new");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetText(), "new");
    // The folder now carries the same time as at the first load although its contents differ, and
    // the added file must still be found.
    std::filesystem::last_write_time(folder, anHourAgo);
    EXPECT_TRUE(Resources::Load<engine::TextAsset>("json/new"));
    std::filesystem::remove(folder / "old.bytes");
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("json/old"));
    // A folder that is not there has no files, until it comes, and a file is not a folder.
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("later/table"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("json/new.bytes/table"));
    // Taken after the two failed loads, so the final check counts just the one file read from the
    // new folder.
    const std::size_t missing = resources.LoadCount();
    std::filesystem::create_directories(dir.Path() / "later");
    std::ofstream(dir.Path() / "later" / "table.bytes") << "later";
    auto later = Resources::Load<engine::TextAsset>("later/table");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->GetText(), "later");
    EXPECT_EQ(resources.LoadCount(), missing + 1);
}

// Each scripted step takes a frame of its own: press in frame 1, move in 2, release in 3. TapKey
// takes two more, with the key going down in 4 and up in 5.
TEST(InputScript, PressAndReleaseLandInConsecutiveFrames) {
    testsupport::EngineHarness h;
    h.GetInput().Press({10, 20}).MoveTo({15, 20}).Release().TapKey(KeyCode::Escape);
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));
    h.StepFrames(1);
    // The down state lasts for the one frame of the press, while the held state goes on until the
    // release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(15, 20));
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

// The mouse is pressed in frame 1 and never released. Touch 0 takes over the pointer in frames 2
// to 4, and in frame 5 the pointer returns to the held mouse.
TEST(InputScript, PrimaryPointerFollowsTouchZeroWhileThereAreTouches) {
    testsupport::EngineHarness h;
    h.GetInput().Press({1, 1}).TouchDown(0, {50, 60}).TouchMove(0, {55, 60}).TouchUp(0);
    h.StepFrames(1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(1, 1));
    h.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(Input::PointerDown());  // touch 0 began, though the mouse was already held
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(50, 60));
    h.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The delta is the change since the previous frame: (55, 60) minus (50, 60) gives (5, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
    h.StepFrames(1);
    // A lifted touch is still listed in the frame where it ends, so its release can be read. It
    // disappears from the count one frame later.
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerUp());
    h.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerHeld());  // back to the mouse, still held
}

// The one-second step is capped at 1/3 second first and then doubled by the time scale, giving
// 2/3. Capping after scaling would give 1/3 instead. The unscaled values keep the full second.
TEST(TimeAndApp, DeltaIsCappedAndScaledWhileRealTimeIsNot) {
    testsupport::EngineHarness h;
    engine::Time::SetTimeScale(2.0f);
    h.StepFrames(1, 1.0);
    EXPECT_NEAR(engine::Time::DeltaTime(), 2.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f);
    EXPECT_NEAR(engine::Time::ScaledTime(), 2.0 / 3.0, 1e-5);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 1.0);
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    engine::Application::OpenURL("https://example.invalid/terms");
    EXPECT_EQ(h.GetEngine().GetApplication().openedUrls.size(), 1u);
    EXPECT_EQ(engine::Application::PersistentDataPath(), h.DataPath().string());
}

// The script runs over five frames: finger 0 down, finger 1 down, finger 0 up, a hold, finger 1
// up. A touch index is a position in the current list, so after finger 0 leaves, index 0 refers to
// finger 1, and fingerId is what tells them apart.
TEST(InputScript, TouchZeroReportsItsReleaseWhileAnotherFingerStaysDown) {
    testsupport::EngineHarness h;
    h.GetInput().TouchDown(0, {10, 10}).TouchDown(1, {90, 90}).TouchUp(0).Hold().TouchUp(1);
    h.StepFrames(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Began);
    h.StepFrames(1);  // finger 0 lifts: it stays touch 0 for this frame
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    // Finger 1 began in the frame before and has not moved, so its phase changes to Stationary
    // without any scripted event.
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Stationary);
    EXPECT_TRUE(Input::PointerUp());
    // The pointer stays where finger 0 lifted for this frame and jumps to finger 1 only in the
    // next.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 10));
    h.StepFrames(1);  // finger 1 is touch 0 now: held, no new press
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(90, 90));
    h.StepFrames(1);
    // Finger 1 never caused a pointer press, yet its lift is reported as the pointer's release
    // because it is touch 0 by then.
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::GetTouch(5).phase, engine::TouchPhase::Began);  // out of range: a default
}

// The four border numbers fill the vector in the order they are written. A description that does
// not parse gives a null result from Load, not an exception.
TEST(ResourcePaths, SpriteAndTextureDescriptionsLoadWithTheirSizes) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "icon.sprite")
        << R"({"width": 64, "height": 32, "border": [1, 2, 3, 4]})";
    std::ofstream(dir.Path() / "tile.texture") << R"({"width": 256, "height": 128})";
    std::ofstream(dir.Path() / "broken.sprite") << "{not json";
    testsupport::HarnessOptions options;
    options.resources = dir.Path();
    testsupport::EngineHarness h(options);
    auto sprite = Resources::Load<engine::Sprite>("icon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Height(), 32);
    EXPECT_EQ(sprite->Border(), glm::vec4(1, 2, 3, 4));
    auto texture = Resources::Load<engine::Texture>("tile");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_FALSE(Resources::Load<engine::Sprite>("broken"));  // damaged: treated as missing
    EXPECT_FALSE(Resources::Load<engine::Sprite>("tile"));    // another kind
}
