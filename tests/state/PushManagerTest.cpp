/*
 * Runs PushManager against the current GamePlatformPush object, which gives back a preset answer
 * and records each registration. One test sets the answer, registers and compares both the
 * callback's arguments and the recorded flags. The other puts a UserSetting record into GameData,
 * runs each clearing operation and then looks at the record, the disk and the platform. Both the
 * platform object and GameData::mySettingData are reached through statics, so each case sets them
 * up before it calls PushManager.
 */
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/PushManager.h"
#include "state/UserSetting.h"
#include "support/GameHarness.h"
#include "tables/JsonParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::GamePlatformError;
using platform::GamePlatformPush;

GamePlatformError Error(int code, const char* message) {
    GamePlatformError error;
    error.code = code;
    error.message = message;
    return error;
}

// The built resources with their settings current and a fresh data folder.
class PushManagerTest : public testsupport::GameTest {
protected:
    PushManagerTest() : GameTest(testsupport::SettingsOnly()) {}
};

TEST_F(PushManagerTest, RegisterPushPassesTheFlagsAndThePlatformsAnswer) {
    struct Case {
        const char* label;
        std::optional<GamePlatformError> answer;
        bool ok;
        std::optional<std::string> error;
    };
    // The code decides, not the presence of an error: Error(0, "fine") must come back as ok with
    // its message withheld, while Error(5, "denied") comes back as a failure with "denied".
    const Case cases[] = {
        {"accepted", std::nullopt, true, std::nullopt},
        {"an error with code 0 is success", Error(0, "fine"), true, std::nullopt},
        {"refused", Error(5, "denied"), false, "denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case expects exactly two registrations further down, so those of the case before
        // must be gone by here.
        Restart();
        GamePlatformPush::Current().answer = c.answer;
        std::vector<std::pair<bool, std::optional<std::string>>> answers;
        PushManager::RegisterPush(true, false, true,
                                  [&](bool ok, const std::optional<std::string>& error) {
                                      answers.emplace_back(ok, error);
                                  });
        // No frame is stepped before this check: the callback has to run, once, before
        // RegisterPush returns.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.ok);
        EXPECT_EQ(answers[0].second, c.error);

        // Without a callback a refusal is dropped quietly.
        PushManager::RegisterPush(false, true, false, nullptr);
        const auto& calls = GamePlatformPush::Current().registrations;
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].configuration.pushEnabled);
        EXPECT_FALSE(calls[0].configuration.adAgreement);
        EXPECT_TRUE(calls[0].configuration.adAgreementNight);
        EXPECT_FALSE(calls[1].configuration.pushEnabled);
        for (const auto& call : calls) {
            EXPECT_TRUE(call.options.foregroundEnabled);
            EXPECT_EQ(call.options.smallIconName, "pushicon");
        }
    }
}

TEST_F(PushManagerTest, ClearingTheLocalListEmptiesTheEntryWithoutSaving) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"DeleteAllLocalPush", [] { PushManager::DeleteAllLocalPush(); }},
        {"RenewLocalPush", [] { PushManager::RenewLocalPush(); }},
    };
    const char* const files[] = {
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"},)"
        R"({"settingName":"EFFECT","settingValue":"1"},{"settingName":"NOTIFY","settingValue":"1"},)"
        R"({"settingName":"LANGUAGE","settingValue":"en"},)"
        R"({"settingName":"LOCALPUSH","settingValue":"3,7"}]})",
        // An old record without the entry gets one.
        R"({"userSettingDatas":[{"settingName":"BGM","settingValue":"1"}]})",
    };
    const std::string path = GameData::GetInstance()->GetLocalFilePath(LocalFilePath::mySetting);
    for (const auto& [label, operation] : operations) {
        for (const char* file : files) {
            SCOPED_TRACE(label);
            GameData::mySettingData =
                std::make_unique<UserSetting>(JsonParser::JsonToOject<UserSetting>(file));
            operation();
            UserSetting& record = *GameData::mySettingData;
            // Guards the index below. The second record starts with one entry, so five or more
            // also shows that the missing ones were added, with LOCALPUSH in fifth place.
            ASSERT_GE(record.userSettingDatas.size(), 5u);
            EXPECT_EQ(record.userSettingDatas[4]->settingName, "LOCALPUSH");
            // The entry stays in the list, but its value reads as absent and not as an empty
            // string.
            EXPECT_EQ(record.GetValue("LOCALPUSH"), std::nullopt);
            EXPECT_TRUE(record.GetLocalPushList().empty());
            EXPECT_FALSE(std::filesystem::exists(path));
        }
        // Nothing to clear while no record is held.
        GameData::mySettingData.reset();
        operation();
        EXPECT_FALSE(GameData::mySettingData);
    }
    // Clearing touches only the held record; the platform is not asked to register again.
    EXPECT_TRUE(GamePlatformPush::Current().registrations.empty());
}

}  // namespace
