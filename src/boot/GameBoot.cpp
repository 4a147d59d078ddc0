/*
 * Start-up runs in a fixed order: build settings, rewarded-ad module, static tables, texts, with
 * the last two optional.
 */
#include "boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "platform/BuildSettings.h"
#include "platform/RewardedAdModule.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"

GameBoot::Result GameBoot::Boot(const Options& options) {
    Result result;
    const auto& folder = engine::Engine::Current().GetResources().Root();
    platform::BuildSettings::SetCurrent(
        platform::BuildSettings::LoadFile(folder / "settings.json"));
    // The rewarded videos' events arrive in the frame loop.
    platform::RewardedAdModule::InstallOnCurrent();
    if (options.tables)
        result.tablesLoaded = GameBalance::GetInstance()->InitData();
    // Skipping this step leaves textsLoaded false; when it runs, the flag is read from
    // LocalManager after the load call.
    if (options.texts) {
        LocalManager::LoadLocalizedText(false, options.language);
        result.textsLoaded = LocalManager::GetIsReady();
    }
    return result;
}
