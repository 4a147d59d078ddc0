// The battle scene run headless: boots the engine on the built resource folder, plays one
// battle with a scripted player and prints its timeline, its result and a checksum of its final
// state. The same options and seed give the same checksum.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessBattle.h"
#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace {

// Text only: HeadlessBattle::ReadCommandLine does the parsing, so a change to the options there
// has to be repeated here.
const char* kUsage =
    "usage: zug_battle [--resources <folder>] [--mode stage|gold|gem|event|raid|arena|hero]"
    " [--stage N] [--seed N] [--speed 1|2] [--units N]\n";

}  // namespace

// Returns 2 for a bad command line, resource folder or stage, 1 when the tables do not load, the
// battle reports an error or an exception arrives, and 0 once a battle has been reported, even a
// lost or unfinished one.
int main(int argc, char** argv) {
    HeadlessBattleCommand options;
    // An empty string means the command line was accepted and options is filled in; otherwise the
    // string is the reason, printed above the usage.
    if (const std::string refused = HeadlessBattle::ReadCommandLine(
            std::vector<std::string>(argv + 1, argv + argc), options);
        !refused.empty()) {
        std::fprintf(stderr, "zug: %s\n%s", refused.c_str(), kUsage);
        return 2;
    }
    std::error_code ec;
    // The error_code overload answers false where the other would throw, which matters because
    // this check stands outside the try block.
    if (!std::filesystem::is_regular_file(options.resources + "/settings.json", ec)) {
        std::fprintf(stderr, "zug: no resource folder at \"%s\" (./zug battle gives it)\n",
                     options.resources.c_str());
        return 2;
    }
    try {
        engine::EngineConfig config;
        config.resourceFolder = options.resources;
        // The scripted player taps the HUD's start button through this input.
        config.input = std::make_unique<engine::ScriptedInput>();
        auto app = std::make_unique<engine::ApplicationServices>();
        const auto data = std::filesystem::temp_directory_path() / "zug-battle";
        std::filesystem::create_directories(data, ec);
        // The path has to be set before app is moved into config, which leaves app null.
        app->persistentDataPath = data.string();
        config.application = std::move(app);
        engine::Engine engine(std::move(config));
        // The language is fixed, so the run does not depend on a saved or device language.
        if (!GameBoot::Boot({.language = "en"}).tablesLoaded) {
            std::fprintf(stderr, "zug: the static tables did not load\n");
            return 1;
        }
        // A stage the content does not have is a bad value, as a malformed one is.
        if (const std::string refused = HeadlessBattle::RefusedStage(options.battle);
            !refused.empty()) {
            std::fprintf(stderr, "zug: %s\n", refused.c_str());
            return 2;
        }
        const HeadlessBattleResult result = HeadlessBattle::Run(engine, options.battle);
        // An error means the battle could not be reported at all; a defeat is a result and goes on
        // to the printing below.
        if (!result.error.empty()) {
            std::fprintf(stderr, "zug: %s\n", result.error.c_str());
            return 1;
        }
        using ZUG::eIngameModeType;
        const eIngameModeType mode = options.battle.mode;
        // Null stands for a mode that does have stages, and so keeps the note below from being
        // printed.
        const char* stageless = mode == eIngameModeType::BossRaid     ? "raid boss battle"
                                : mode == eIngameModeType::ArenaAtt   ? "arena battle"
                                : mode == eIngameModeType::HeroBattle ? "hero battle"
                                                                      : nullptr;
        // Only a stage the user typed is worth a note, not the default one. An arena battle given
        // --stage 3 still runs.
        if (options.stageGiven && stageless != nullptr)
            std::printf("note: a %s has no stages: --stage %d is not used\n", stageless,
                        options.battle.stage);
        for (const std::string& line : result.notes)
            std::printf("note: %s\n", line.c_str());
        for (const std::string& line : result.timeline)
            std::printf("%s\n", line.c_str());
        // The battle's result is read only if it ended; an ended battle that is neither Victory
        // nor Defeated prints as Draw.
        std::printf("result: %s after %.2f s of game time (%" PRId64
                    " frames of %.5f s), friends left %d, enemies left %d\n",
                    result.ended ? (result.result == ZUG::eBattleResult::Victory    ? "Victory"
                                    : result.result == ZUG::eBattleResult::Defeated ? "Defeated"
                                                                                    : "Draw")
                                 : "unfinished",
                    result.gameSeconds, result.frames, HeadlessBattle::kFrameSeconds,
                    result.friendsLeft, result.enemiesLeft);
        // Padded with zeros to 16 digits, so that checksums of two runs compare as plain text:
        // 0x2a prints as 000000000000002a.
        std::printf("checksum: %016" PRIx64 "\n", result.checksum);
        std::printf("screen:\n%s",
                    result.endScreen.empty() ? "(no result popup)\n" : result.endScreen.c_str());
        // Still inside the try block, so an exception during shutdown also gives exit code 1,
        // after the report is printed.
        engine.Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zug: %s\n", e.what());
        return 1;
    }
    return 0;
}
