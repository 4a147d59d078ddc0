// The headless client: boots the engine on the built resource folder and steps frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "boot/GameBoot.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "foundation/CharacterDatas.h"
#include "foundation/GameBalance.h"
#include "foundation/LocalManager.h"
#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/WebTransportModule.h"

namespace {

struct Options {
    std::string resources = "resources";
    long frames = 120;
    /// The local profile: the local game server's settings overlay (its pin and loopback hosts).
    std::string localSettings;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--resources") && i + 1 < argc)
            o.resources = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            o.frames = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--local") && i + 1 < argc)
            o.localSettings = argv[++i];
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.resources + "/settings.json", ec)) {
        std::fprintf(stderr,
                     "zug: no resource folder at \"%s\": give its path with --resources <folder>"
                     " (the build makes it at build/<config>/resources; ./zug play does this)\n",
                     options.resources.c_str());
        return 2;
    }
    try {
        engine::EngineConfig config;
        config.resourceFolder = options.resources;
        auto app = std::make_unique<engine::ApplicationServices>();
        app->persistentDataPath = engine::DefaultPersistentDataPath();
        config.preferences =
            std::make_unique<engine::FilePreferenceStore>(app->persistentDataPath + "/prefs.json");
        config.application = std::move(app);
        engine::Engine engine(std::move(config));
        // The game's start-up: build settings, static tables, then the texts of the saved or the
        // device's language.
        if (!GameBoot::Boot().tablesLoaded) {
            std::fprintf(stderr, "zug: the static tables did not load\n");
            return 1;
        }
        // The local profile reads the local server's overlay; no other profile ever does.
        if (!options.localSettings.empty()) {
            platform::BuildSettings settings = platform::BuildSettings::Current();
            settings.Overlay(platform::BuildSettings::LoadFile(options.localSettings));
            platform::BuildSettings::SetCurrent(std::move(settings));
        }
        // Web requests: polled once per frame, before Update.
        platform::InstallWebTransport<platform::CurlTransport>(
            engine, platform::WebTransportLimits::FromSettings(platform::BuildSettings::Current()));
        std::printf("zug: loaded %zu characters; language table ready: %s\n",
                    GameBalance::characterData->characters.size(),
                    LocalManager::GetIsReady() ? "yes" : "no");
        engine::SceneManager::LoadScene(0);
        const auto frames = engine.Run(options.frames);
        std::printf("zug: ran %lld frames headless (scene \"%s\")\n",
                    static_cast<long long>(frames),
                    engine::SceneManager::GetActiveScene().Name().c_str());
        engine.Shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zug: %s\n", e.what());
        return 1;
    }
    return 0;
}
