// A whole arena battle of the real battle scene, headless, as fast as it computes: full sample
// boards on both sides (12, 26 and 52 units a side, HP raised so that nobody falls), started as
// the start button does, stepped at the headless frame time for the arena's 150 s. Figures: game
// seconds simulated per CPU second, the cost of one battle frame and of one unit in one frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <utility>

#include "app/HeadlessBattle.h"
#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_ArenaBattle(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    double cpu = 0.0;
    double game = 0.0;
    double frames = 0.0;
    long battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.resourceFolder = ZUG_GAME_RESOURCES;
        auto app = std::make_unique<engine::ApplicationServices>();
        app->persistentDataPath = "/tmp";
        config.application = std::move(app);
        auto engine = std::make_unique<engine::Engine>(std::move(config));
        GameBoot::Options boot;
        boot.texts = false;
        GameBoot::Boot(boot);
        HeadlessBattleOptions options;
        options.mode = ZUG::eIngameModeType::ArenaAtt;
        options.unitsPerSide = units;
        options.timeline = false;
        options.pressStart = false;
        options.seed = 11;
        options.maxGameSeconds = 150.0;
        options.hpFactor = 1000;
        state.ResumeTiming();
        const double start = CpuSeconds();
        const HeadlessBattleResult result = HeadlessBattle::Run(*engine, options);
        cpu += CpuSeconds() - start;
        state.PauseTiming();
        game += result.gameSeconds;
        frames += static_cast<double>(result.frames);
        ++battles;
        engine->Shutdown();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = game / static_cast<double>(battles);
    state.counters["sim_s_per_cpu_s"] = game / cpu;
    state.counters["us_per_frame"] = cpu / frames * 1e6;
    state.counters["ns_per_unit_frame"] = cpu / frames / (2.0 * units) * 1e9;
}
BENCHMARK(BM_ArenaBattle)->Arg(12)->Arg(26)->Arg(52)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
