/*
 * Starts an engine, then boots the game on it, and lets a fixture swap the whole harness for a new
 * one. The engine's options are picked out first because the base class needs them before the boot
 * can run. The fixture keeps its options so that a restart repeats them.
 */
#include "support/GameHarness.h"

#include <utility>

#include "platform/BuildSettings.h"

namespace testsupport {

namespace {

HarnessOptions EngineOptions(const GameHarnessOptions& options) {
    HarnessOptions engine;
    engine.resources = options.resources;
    engine.filePreferences = options.filePreferences;
    engine.dataPath = options.dataPath;
    return engine;
}

}  // namespace

GameHarness::GameHarness(const GameHarnessOptions& options)
    : EngineHarness(EngineOptions(options)) {
    booted_ = GameBoot::Boot(options.boot);
    // ADD_FAILURE is not fatal: the test is marked failed but goes on running.
    if (options.boot.tables && !booted_.tablesLoaded)
        ADD_FAILURE() << "the static tables of " << options.resources << " did not load";
}

void GameHarness::OverrideSettings(
    std::initializer_list<std::pair<std::string, std::string>> values) {
    platform::BuildSettings settings = platform::BuildSettings::Current();
    for (const auto& [key, value] : values)
        settings.Set(key, value);
    platform::BuildSettings::SetCurrent(std::move(settings));
}

GameTest::GameTest(GameHarnessOptions options) : options_(std::move(options)) {
    harness_.emplace(options_);
}

void GameTest::Restart() {
    // The old engine goes before the new one is built, so the two never overlap.
    harness_.reset();
    harness_.emplace(options_);
}

void GameTest::Restart(GameHarnessOptions options) {
    options_ = std::move(options);
    Restart();
}

}  // namespace testsupport
