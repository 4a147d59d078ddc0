#pragma once

#include <optional>
#include <string>

/// The game's start-up, the one sequence the client and the tests share. On the running engine
/// it makes the build settings of the resource folder current ("settings.json"), then loads the
/// static tables (GameBalance::InitData), then the texts (LocalManager::LoadLocalizedText), the
/// order of the game's start-up. Component types need no step: each registers itself where it
/// is defined. A subsystem that needs something more at start-up adds one call here, in the
/// order of the subsystem folders.
class GameBoot {
public:
    /// What the boot loads after the build settings.
    struct Options {
        bool tables = true;
        bool texts = true;
        /// The language code of the texts; absent: the saved setting, else the device's.
        std::optional<std::string> language;
    };

    /// What the boot loaded.
    struct Result {
        bool tablesLoaded = false;  ///< false too when the tables were not asked for
        bool textsLoaded = false;
    };

    /// Boots the game on the running engine. A missing or damaged settings file is a
    /// platform::BuildSettingsError and a language table that does not load is thrown as
    /// LocalManager throws it; static tables that do not load are reported in the result (the
    /// game goes on without them, as its start-up does).
    static Result Boot(const Options& options);
    static Result Boot() { return Boot(Options{}); }
};
