// The headless client: boots the engine on the built resource folder and steps frames, or, with
// --play, plays the road against the local game server with a scripted player (--interactive: a
// person chooses each tap on stdin): the whole game for two players, or with --road main the
// short main road for one. The whole road's second player is a second zug_client process (its
// own data folder), which the first player's starts after its guild step with --peer-fd; the two
// meet over that channel for the guild application and the chat. Exit codes: 0 done, 1 a wrong
// step or an error, 2 a bad command line or resource folder, 3 stopped by the person.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RoadPeer.h"
#include "app/RoadPlayer.h"
#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/TlsWebSocket.h"
#include "platform/WebTransportModule.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

struct Options {
    std::string resources = "resources";
    long frames = 120;
    /// The local profile: the local game server's settings overlay (its pin and loopback hosts).
    std::string localSettings;
    /// The local server's port (the local profile).
    long port = 15000;
    /// Play the main road (needs the local profile).
    bool play = false;
    bool interactive = false;
    /// The road to play: the whole game (two players) or the short main road.
    RoadKind road = RoadKind::Whole;
    /// A road name that is not known ("" when the command line is good).
    std::string badRoad;
    /// The client's data folder; empty: the platform's (a fresh temporary one for the road, so
    /// that every road is a first start).
    std::string data;
    /// The whole road's second player: the channel to the first player's client (-1 for the
    /// first player), the first player's user number and guild.
    int peerFd = -1;
    std::string rivalUser;
    std::string rivalGuild;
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
        else if (!std::strcmp(argv[i], "--port") && i + 1 < argc)
            o.port = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--data") && i + 1 < argc)
            o.data = argv[++i];
        else if (!std::strcmp(argv[i], "--peer-fd") && i + 1 < argc)
            o.peerFd = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--rival-user") && i + 1 < argc)
            o.rivalUser = argv[++i];
        else if (!std::strcmp(argv[i], "--rival-guild") && i + 1 < argc)
            o.rivalGuild = argv[++i];
        else if (!std::strcmp(argv[i], "--play"))
            o.play = true;
        else if (!std::strcmp(argv[i], "--interactive"))
            o.play = o.interactive = true;
        else if (!std::strcmp(argv[i], "--road") && i + 1 < argc) {
            const std::string road = argv[++i];
            if (road == "main")
                o.road = RoadKind::Main;
            else if (road == "whole")
                o.road = RoadKind::Whole;
            else
                o.badRoad = road;
        }
    }
    return o;
}

/// A fresh folder under the temporary folder, removed when the object goes.
class FreshFolder {
public:
    FreshFolder() {
        std::random_device device;
        const auto base = std::filesystem::temp_directory_path();
        std::error_code ec;
        do {
            path_ = base / ("zug-play-" + std::to_string(device()));
        } while (!std::filesystem::create_directory(path_, ec));
    }
    ~FreshFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The person's choice of the next tap, read from stdin.
std::string AskForTap(const std::vector<std::string>& names, const std::string& expected) {
    std::printf("\nwidgets that take a tap now:\n");
    for (const std::string& name : names)
        std::printf("  %s\n", name.c_str());
    std::printf("tap which? (enter: %s, q: quit) > ", expected.c_str());
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line))
        return "q";
    return line;
}

/// Plays one player's road on an engine of its own, with its data folder.
RoadResult PlayOne(const Options& options, const std::string& dataFolder, RoadOptions road) {
    engine::EngineConfig config;
    config.resourceFolder = options.resources;
    auto input = std::make_unique<engine::ScriptedInput>();
    engine::ScriptedInput& scripted = *input;
    config.input = std::move(input);
    auto app = std::make_unique<engine::ApplicationServices>();
    app->persistentDataPath = dataFolder;
    config.preferences =
        std::make_unique<engine::FilePreferenceStore>(app->persistentDataPath + "/prefs.json");
    config.application = std::move(app);
    engine::Engine engine(std::move(config));
    RoadResult result;
    if (!GameBoot::Boot({.language = "en"}).tablesLoaded) {
        result.failure = "the static tables did not load";
        return result;
    }
    const std::string refused = RoadPlayer::UseLocalProfile(
        options.localSettings, static_cast<std::uint16_t>(options.port));
    if (!refused.empty()) {
        result.failure = "the local settings do not read: " + refused;
        return result;
    }
    result = RoadPlayer(engine, scripted, std::move(road)).Play();
    engine.Shutdown();
    return result;
}

int PlayRoad(const Options& options) {
    if (options.localSettings.empty()) {
        std::fprintf(stderr, "zug: the road needs the local profile: --local <overlay>\n");
        return 2;
    }
    if (options.port <= 0 || options.port > 65535) {
        std::fprintf(stderr, "zug: no such port\n");
        return 2;
    }
    if (!options.badRoad.empty()) {
        std::fprintf(stderr, "zug: no road \"%s\" (main or whole)\n", options.badRoad.c_str());
        return 2;
    }
    if (options.interactive) {
        // Both players' clients read the person's choices from one stdin: neither may read
        // ahead of its own line.
        std::setvbuf(stdin, nullptr, _IONBF, 0);
    }
    if (options.peerFd >= 0) {
        // The second player's client: it plays its road as the first player's lets it.
        std::unique_ptr<RoadPeer> peer = RoadPeer::Adopt(options.peerFd);
        RoadOptions road;
        road.road = RoadKind::Whole;
        road.peer = peer.get();
        road.rivalUserId = options.rivalUser;
        road.rivalGuild = options.rivalGuild;
        if (options.interactive)
            road.choose = AskForTap;
        std::optional<FreshFolder> fresh;
        std::string folder = options.data;
        if (folder.empty()) {
            fresh.emplace();
            folder = fresh->Path().string();
        }
        const RoadResult result = PlayOne(options, folder, std::move(road));
        // A client that could not start its road (its tables or settings) tells the first
        // player's why; a road played has told it already.
        if (!result.failure.empty() && result.steps.empty() && result.summary.empty())
            peer->Send("end\twrong\t" + result.failure);
        return result.outcome == RoadResult::Outcome::Done   ? 0
               : result.outcome == RoadResult::Outcome::Quit ? 3
                                                             : 1;
    }
    const bool whole = options.road == RoadKind::Whole;
    // Each player's client has a data folder of its own: under --data, or fresh ones, so that
    // every road is a first start.
    std::optional<FreshFolder> fresh1, fresh2;
    std::string folder1 = options.data, folder2;
    if (options.data.empty()) {
        folder1 = fresh1.emplace().Path().string();
        if (whole)
            folder2 = fresh2.emplace().Path().string();
    } else if (whole) {
        folder1 = options.data + "/player1";
        folder2 = options.data + "/player2";
        for (const std::string& folder : {folder1, folder2}) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
        }
    }
    RoadOptions road;
    road.road = options.road;
    if (options.interactive)
        road.choose = AskForTap;
    if (whole) {
        road.startSecondPlayer = [&options, &folder2](const std::string& rivalUser,
                                                      const std::string& rivalGuild) {
            std::printf("\n=== player 2\n");
            std::fflush(stdout);
            std::error_code ec;
            const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
            if (ec)
                throw std::runtime_error("the client's own program is not known: " + ec.message());
            return RoadPeer::StartSecondPlayer({.program = self.string(),
                                                .resources = options.resources,
                                                .localSettings = options.localSettings,
                                                .port = static_cast<std::uint16_t>(options.port),
                                                .dataFolder = folder2,
                                                .interactive = options.interactive},
                                               rivalUser, rivalGuild);
        };
        std::printf("\n=== player 1\n");
    }
    RoadResult first = PlayOne(options, folder1, std::move(road));
    std::vector<RoadResult> results = {first};
    results.insert(results.end(), first.secondPlayer.begin(), first.secondPlayer.end());
    int code = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RoadResult& result = results[i];
        const std::string who = whole ? "player " + std::to_string(i + 1) + ": " : "";
        switch (result.outcome) {
            case RoadResult::Outcome::Done:
                std::printf("\nzug: %sthe road is done; server user %s\n", who.c_str(),
                            result.userId.c_str());
                break;
            case RoadResult::Outcome::Quit:
                std::printf("\nzug: %sstopped; server user %s\n", who.c_str(),
                            result.userId.empty() ? "-" : result.userId.c_str());
                code = std::max(code, 3);
                break;
            case RoadResult::Outcome::WrongStep:
                std::fprintf(stderr, "\nzug: %swrong step at %s\n", who.c_str(),
                             result.failure.c_str());
                if (!result.userId.empty())
                    std::printf("zug: %sserver user %s\n", who.c_str(), result.userId.c_str());
                if (code != 3)
                    code = 1;
                break;
        }
    }
    return code;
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
    if (options.play) {
        try {
            return PlayRoad(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zug: %s\n", e.what());
            return 1;
        }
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
        // The chat's websocket: the TLS client on its own I/O thread.
        platform::InstallWebSocketFactory(platform::TlsWebSocket::Factory());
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
