/*
 * Clears the game's process-wide state between tests and runs a fixture around it. SetUp makes the
 * built settings current and resets the local state before it creates the engine; TearDown resets
 * that state again while the engine still exists, and drops the settings last. The static tables
 * are cleared by a separate call, which the fixture does not make.
 */
#include "support/GameTestSupport.h"

#include <filesystem>

#include "foundation/GameBalance.h"
#include "foundation/LocalManager.h"
#include "platform/BuildSettings.h"
#include "platform/GamePlatformPush.h"
#include "state/GameData.h"
#include "state/GameStateStatics.h"

namespace testsupport {

// The tables are listed by hand, so a new one in GameBalance needs its line here or it survives
// the call.
void ClearStaticTables() {
    GameBalance::characterData.reset();
    GameBalance::gachaBoxData.reset();
    GameBalance::stageData.reset();
    GameBalance::dailystagedata.reset();
    GameBalance::stageRewardData.reset();
    GameBalance::itemData.reset();
    GameBalance::shopData.reset();
    GameBalance::unitskilldata.reset();
    GameBalance::skillbuffdata.reset();
    GameBalance::cameradata.reset();
    GameBalance::heroLevelData.reset();
    GameBalance::arenaData.reset();
    GameBalance::playerExpData.reset();
    GameBalance::profileItemData.reset();
    GameBalance::petData.reset();
    GameBalance::unithachadata.reset();
    GameBalance::expeditionData.reset();
    GameBalance::bossRewardData.reset();
    GameBalance::banwordData.reset();
    GameBalance::formationdata.reset();
}

void UseBuiltSettings() {
    platform::BuildSettings::SetCurrent(platform::BuildSettings::LoadFile(
        std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json"));
}

// Runs both before the fixture's engine exists and while it is up, so nothing called here may
// depend on that engine.
void ResetLocalState() {
    LocalManager::Unload();
    platform::GamePlatformPush::ResetCurrent();
    ResetGameStateStatics();
}

void BuiltResourcesTest::SetUp() {
    UseBuiltSettings();
    ResetLocalState();
    HarnessOptions options;
    options.resources = ZUG_GAME_RESOURCES;
    harness_.emplace(options);
}

void BuiltResourcesTest::TearDown() {
    ResetLocalState();
    harness_.reset();
    platform::BuildSettings::ResetCurrent();
}

}  // namespace testsupport
