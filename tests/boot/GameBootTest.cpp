// The game's start-up on the built resource folder, and the clean world a new engine starts
// from after it.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "platform/BuildSettings.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "support/EngineHarness.h"
#include "support/GameHarness.h"
#include "tables/CharacterDatas.h"
#include "tables/EncryptAES.h"
#include "tables/GameBalance.h"

namespace {

namespace fs = std::filesystem;

// Sets the resource folder alone and leaves the other harness options at their defaults.
testsupport::HarnessOptions On(const fs::path& resources) {
    testsupport::HarnessOptions options;
    options.resources = resources;
    return options;
}

TEST(GameBoot, LoadsTheSettingsThenTheTablesThenTheTextsOfTheDeviceLanguage) {
    {
        // The block ends this engine before the second one below is made, so the two boots do not
        // share a world.
        testsupport::EngineHarness h(On(ZUG_GAME_RESOURCES));
        // The device language has to be in place before Boot, which loads the texts by it; German
        // makes key 20001 read "Bestätigen".
        h.GetEngine().GetApplication().systemLanguage = engine::SystemLanguage::German;
        const GameBoot::Result booted = GameBoot::Boot();
        EXPECT_TRUE(booted.tablesLoaded);
        EXPECT_TRUE(booted.textsLoaded);
        EXPECT_TRUE(platform::BuildSettings::HasCurrent());
        // Fatal, because the next line reads through characterData.
        ASSERT_TRUE(GameBalance::characterData);
        EXPECT_FALSE(GameBalance::characterData->characters.empty());
        EXPECT_TRUE(GameBalance::GetInstance()->isInitialized);
        EXPECT_EQ(LocalManager::GetStr("20001"), "Bestätigen");
    }
    // An explicit language wins over the device's; without tables nothing of them loads.
    testsupport::EngineHarness h(On(ZUG_GAME_RESOURCES));
    h.GetEngine().GetApplication().systemLanguage = engine::SystemLanguage::German;
    GameBoot::Options french;
    french.tables = false;
    french.language = "fr";
    // Here the two settings disagree, German on the device and "fr" in the options, so "Valider"
    // shows which one was used.
    const GameBoot::Result textsOnly = GameBoot::Boot(french);
    EXPECT_FALSE(textsOnly.tablesLoaded);
    EXPECT_FALSE(GameBalance::characterData);
    EXPECT_EQ(LocalManager::GetStr("20001"), "Valider");
}

TEST(GameBoot, WithoutItsSettingsFileTheBootStopsBeforeLoadingAnything) {
    testsupport::TempDir folder;
    // Copies the data folder but not settings.json beside it, so the missing settings are what
    // stops the boot.
    fs::copy(fs::path(ZUG_GAME_RESOURCES) / "json", folder.Path() / "json");
    testsupport::EngineHarness h(On(folder.Path()));
    // Missing settings surface as an exception, not as a Result with its flags off. The checks
    // after it show that no settings, tables or texts were left behind.
    EXPECT_THROW(GameBoot::Boot(), platform::BuildSettingsError);
    EXPECT_FALSE(platform::BuildSettings::HasCurrent());
    EXPECT_FALSE(GameBalance::characterData);
    EXPECT_FALSE(LocalManager::GetIsReady());
}

TEST(GameBoot, TablesThatDoNotLoadAreReportedAndTheTextsStillLoad) {
    testsupport::TempDir folder;
    // A full copy, so that the one file replaced below is the sole difference from the built
    // resources and those stay untouched.
    fs::copy(ZUG_GAME_RESOURCES, folder.Path(), fs::copy_options::recursive);
    testsupport::EngineHarness h(On(folder.Path()));
    const auto empty = [] {
        // Enciphered with the built settings, as the packer writes it.
        platform::BuildSettings::SetCurrent(
            platform::BuildSettings::LoadFile(fs::path(ZUG_GAME_RESOURCES) / "settings.json"));
        return EncryptAES::Encrypt256(R"({"items":[]})");
    }();
    // Replaces the item table with one that deciphers to an empty list. The stream is a temporary,
    // closed at the end of this statement, so the file is complete before Boot reads it.
    std::ofstream(folder.Path() / "json" / "items.bytes", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(empty.data()),
               static_cast<std::streamsize>(empty.size()));
    const GameBoot::Result booted = GameBoot::Boot();
    // One unusable table is enough to turn tablesLoaded off and leave GameBalance uninitialized,
    // while the text flag is kept apart from it.
    EXPECT_FALSE(booted.tablesLoaded);
    EXPECT_FALSE(GameBalance::GetInstance()->isInitialized);
    EXPECT_TRUE(booted.textsLoaded);
    EXPECT_EQ(LocalManager::GetStr("20001"), "OK");
}

// Everything the boot and a session leave in process-wide state goes with the engine: the next
// engine starts from a clean world without any test naming a global.
TEST(GameBoot, ANewEngineAfterABootedOneStartsFromACleanWorld) {
    {
        testsupport::GameHarness h;
        // This and the asserts below prove the state was really filled; without them the checks on
        // the next engine could pass with nothing to clear.
        ASSERT_TRUE(h.Booted().tablesLoaded);
        GameData::mySettingData = std::make_unique<UserSetting>();
        platform::GamePlatformPush::Current().RegisterPush({}, {}, nullptr);
        ASSERT_TRUE(platform::BuildSettings::HasCurrent());
        ASSERT_TRUE(LocalManager::GetIsReady());
    }
    // No Boot is called on this engine, so anything found set below would be left over from the
    // first one.
    testsupport::EngineHarness next(On(ZUG_GAME_RESOURCES));
    EXPECT_FALSE(platform::BuildSettings::HasCurrent());
    EXPECT_FALSE(GameBalance::characterData);
    EXPECT_FALSE(GameBalance::itemData);
    EXPECT_FALSE(GameBalance::GetInstance()->isInitialized);
    EXPECT_FALSE(LocalManager::GetIsReady());
    EXPECT_FALSE(GameData::mySettingData);
    // Pairs with the RegisterPush above: Current still answers, but its list of registrations
    // starts empty again.
    EXPECT_TRUE(platform::GamePlatformPush::Current().registrations.empty());
}

}  // namespace
