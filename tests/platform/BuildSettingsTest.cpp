/*
 * Checks how named settings are read from a JSON file, what the errors say and how the
 * process-wide current settings are replaced. Write puts a file into the test's own temporary
 * folder, and LoadError turns the exception from loading it into text to search. TearDown also
 * clears the current settings, which CurrentInstanceCanBeReplaced needs because it starts by
 * expecting none.
 */
#include "platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::BuildSettings;
using platform::BuildSettingsError;

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zug-settings-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        BuildSettings::ResetCurrent();
    }

    // Binary mode writes the text byte for byte, which the line and column checks depend on. The
    // stream is a temporary, so the file is complete when the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Other exception types pass through and fail the test. The text for a load that worked
    // contains none of the words the tests look for.
    static std::string LoadError(const std::filesystem::path& path) {
        try {
            BuildSettings::LoadFile(path);
        } catch (const BuildSettingsError& error) {
            return error.what();
        }
        return "(no error)";
    }

    std::filesystem::path folder_;
};

TEST_F(BuildSettingsTest, ReadsNamedValuesOfAFlatObject) {
    const auto settings = BuildSettings::LoadFile(
        Write("settings.json", R"({"host":"example.test","port":443,"secure":true,"pins":["a"]})"));
    EXPECT_EQ(settings.GetString("host"), "example.test");
    // Values that are not strings come back as their JSON text, so the number 443 becomes "443"
    // and the list keeps its brackets.
    EXPECT_EQ(settings.GetString("port"), "443");
    EXPECT_EQ(settings.GetString("secure"), "true");
    EXPECT_EQ(settings.GetString("pins"), R"(["a"])");
    EXPECT_TRUE(settings.Has("host"));
    EXPECT_FALSE(settings.Has("Host"));
    EXPECT_EQ(settings.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(settings.GetString("host", "fallback"), "example.test");
}

TEST_F(BuildSettingsTest, AnAbsentSettingNamesTheKeyAndTheFile) {
    const auto path = Write("settings.json", "{}");
    const auto settings = BuildSettings::LoadFile(path);
    try {
        settings.GetString("privateKey");
        FAIL() << "no error";
    } catch (const BuildSettingsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("privateKey"), std::string::npos) << message;
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    }
}

TEST_F(BuildSettingsTest, MissingOrDamagedFilesAreErrorsWithThePath) {
    // array.json and text.json are valid JSON; they count as damaged because their top level is
    // not an object.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty.json", ""},
        {"truncated.json", R"({"privateKey":"abc)"},
        {"array.json", R"(["privateKey"])"},
        {"text.json", R"("privateKey")"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        const auto path = Write(name, text);
        const auto message = LoadError(path);
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    }
    const auto missing = folder_ / "missing.json";
    EXPECT_NE(LoadError(missing).find(missing.string()), std::string::npos);
    EXPECT_NE(LoadError(folder_).find(folder_.string()), std::string::npos);
}

TEST_F(BuildSettingsTest, ADamagedFileNeverPutsPiecesOfTheKeyOrVectorIntoTheMessage) {
    const std::string key = "%kelpbrine&wadsort*hollowminty=q";
    const std::string vector = "mogwestharplunde";
    struct Case {
        std::string text;
        const char* where;
    };
    // The columns follow from the text. In the first case 15 characters up to the key, 32 for the
    // key, 15 up to the vector and 16 for the vector make 78, so the missing quote is noticed at
    // 79. In the last case 15 + 10 characters precede the raw line break, which is character 26.
    const Case cases[] = {
        {R"({"privateKey":")" + key + R"(","vectorKey":")" + vector, "line 1, column 79"},
        {"{\n\"privateKey\": " + key + ",\n\"vectorKey\": \"" + vector + "\"}",
         "line 2, column 15"},
        {R"({"privateKey":")" + key + R"(" "vectorKey":")" + vector + "\"}", "line 1, column 60"},
        {"{\"privateKey\":\"" + key.substr(0, 10) + "\n" + key.substr(10) + "\"}",
         "line 1, column 26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string message = LoadError(Write("settings.json", c.text));
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        // No run of four characters of either secret shows.
        for (const std::string& secret : {key, vector}) {
            // The 32-character key gives 29 such runs and the 16-character vector 13. The message
            // also holds the file's path, so a file name used here must not share four characters
            // in a row with either secret.
            for (std::size_t i = 0; i + 4 <= secret.size(); ++i) {
                EXPECT_EQ(message.find(secret.substr(i, 4)), std::string::npos) << message;
            }
        }
    }
}

TEST_F(BuildSettingsTest, CurrentInstanceCanBeReplaced) {
    EXPECT_FALSE(BuildSettings::HasCurrent());
    EXPECT_THROW(BuildSettings::Current(), BuildSettingsError);

    BuildSettings first(std::map<std::string, std::string, std::less<>>{{"privateKey", "one"}});
    BuildSettings::SetCurrent(first);
    EXPECT_EQ(BuildSettings::Current().GetString("privateKey"), "one");

    BuildSettings second;
    second.Set("privateKey", "two");
    BuildSettings::SetCurrent(second);
    EXPECT_EQ(BuildSettings::Current().GetString("privateKey"), "two");

    BuildSettings::ResetCurrent();
    EXPECT_FALSE(BuildSettings::HasCurrent());
}

TEST_F(BuildSettingsTest, ProjectSettingsHoldTheCipherKeyAndVector) {
    const auto settings =
        BuildSettings::LoadFile(std::filesystem::path(ZUG_CONTENT_DIR) / "settings.json");
    // Aes256Cbc takes a key of 32 bytes and a vector of 16 and throws on lengths beside them, so
    // settings of another size could not be used with it.
    EXPECT_EQ(settings.GetString("privateKey").size(), 32u);
    EXPECT_EQ(settings.GetString("vectorKey").size(), 16u);
}

}  // namespace
