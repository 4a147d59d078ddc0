#pragma once

// The harness of the game's tests: the engine harness on the built resource folder, booted the
// way the client boots (build settings, static tables, texts). Every process-wide state of the
// game goes with the harness's engine, so a test starts from a clean world without naming any
// global.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "boot/GameBoot.h"
#include "support/EngineHarness.h"

namespace testsupport {

struct GameHarnessOptions {
    /// A resource folder laid out like the built one (it must hold "settings.json").
    std::filesystem::path resources = ZUG_GAME_RESOURCES;
    /// Preferences persisted under the data path instead of in memory.
    bool filePreferences = false;
    /// Use this data path instead of a fresh temporary one (for restart tests).
    std::filesystem::path dataPath;
    /// What the boot loads: by default everything, with the English texts.
    GameBoot::Options boot{.language = "en"};
};

/// A harness on the built resource folder booted with the build settings only, for tests of the
/// table or text loads and of what needs no content loaded.
inline GameHarnessOptions SettingsOnly() {
    GameHarnessOptions options;
    options.boot.tables = false;
    options.boot.texts = false;
    return options;
}

/// An engine harness booted as the game boots. A boot that was asked for the tables and did
/// not load them is a failure of the running test.
class GameHarness : public EngineHarness {
public:
    explicit GameHarness(const GameHarnessOptions& options = {});
    const GameBoot::Result& Booted() const { return booted_; }

    /// Replaces these values of the current build settings (the booted ones; the rest stay).
    /// What reads a setting once (the server addresses, the pinned keys) keeps its first reading
    /// for the engine's life, so a test overrides before the code under test reads them.
    void OverrideSettings(std::initializer_list<std::pair<std::string, std::string>> values);

private:
    GameBoot::Result booted_;
};

/// A test with a game harness, booted with the options the derived fixture passes.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(GameHarnessOptions options = {});
    GameHarness& H() { return *harness_; }
    /// A new engine in place of the running one, booted again: a clean world for the next case
    /// of a table (with a fresh data folder unless the options name one).
    void Restart();
    /// The same with other options, which later restarts keep.
    void Restart(GameHarnessOptions options);

private:
    GameHarnessOptions options_;
    std::optional<GameHarness> harness_;
};

}  // namespace testsupport
