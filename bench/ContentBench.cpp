// Loading every static table and one language from the built resources, beside reading,
// deciphering and parsing the same files with the same JSON library and nothing else.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSupport.h"
#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"

namespace {

// Times the game's own loading of its tables and English text against a bare read, decrypt and
// parse of a fixed list of files. An engine and a boot limited to the build settings come first,
// because the floor needs the key and vector held in those settings. The floor is then measured on
// its own, and the benchmark loop times the project's loading. Both times and their ratio go into
// the counters, with the size of the files read.
const std::filesystem::path kResources = ZUG_GAME_RESOURCES;

// The files GameBalance and one language load.
const char* const kFiles[] = {"characters", "newstages", "dailystages",    "newstagerewards",
                              "items",      "skills",    "skillBuffs",     "newCamera",
                              "herolevel",  "arena",     "playerexp",      "profileitems",
                              "pet",        "unitGacha", "expedition",     "bossreward",
                              "formation",  "banwords",  "Localization_en"};

void BM_LoadTablesAndLanguage(benchmark::State& state) {
    engine::EngineConfig config;
    config.resourceFolder = kResources;
    engine::Engine eng(std::move(config));
    GameBoot::Options settingsOnly;  // the build settings: the key and vector
    settingsOnly.tables = false;
    settingsOnly.texts = false;
    GameBoot::Boot(settingsOnly);
    const auto& settings = platform::BuildSettings::Current();
    const std::string key = settings.GetString("privateKey");
    const std::string iv = settings.GetString("vectorKey");

    std::size_t bytes = 0;
    const double floor = benchsupport::NsPerCall(
        [&] {
            // The floor runs this body again and again for at least half a second, so the count
            // restarts on each pass and ends as the size of one set of files.
            bytes = 0;
            for (const char* name : kFiles) {
                std::ifstream in(kResources / "json" / (std::string(name) + ".bytes"),
                                 std::ios::binary);
                // Seeking to the end makes tellg give the file's length, which sizes the buffer.
                // The seek back to 0 must come before the read, which would otherwise start at the
                // end and deliver nothing.
                in.seekg(0, std::ios::end);
                std::vector<std::uint8_t> cipher(static_cast<std::size_t>(in.tellg()));
                in.seekg(0);
                in.read(reinterpret_cast<char*>(cipher.data()),
                        static_cast<std::streamsize>(cipher.size()));
                const std::string text = platform::Aes256Cbc::Decrypt(cipher, key, iv);
                bytes += cipher.size();
                benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
            }
        },
        0.5);
    const double project = benchsupport::TimeLoop(state, [&] {
        engine::GameObject* holder = engine::GameObject::Create("GameBalance");
        benchmark::DoNotOptimize(holder->AddComponent<GameBalance>()->LoadLocalJsons());
        LocalManager::LoadLocalizedText(true, std::string("en"));
        // The holder is removed inside the timed call, so holders don't pile up over the
        // iterations, and the figure includes making and removing one.
        engine::Object::DestroyImmediate(holder);
    });
    benchsupport::Report(state, project, floor);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadTablesAndLanguage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
