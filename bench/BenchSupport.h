#pragma once

// Shared by the benchmarks: each one times the project's operation in the benchmark loop and a
// plain-C++ floor for the same work in the same run, and reports both and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of `op`, over as many calls as fill at least `minSeconds`.
template <class F>
double NsPerCall(F&& op, double minSeconds = 0.05) {
    long calls = 0;
    const auto start = Clock::now();
    double elapsed = 0.0;
    do {
        op();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return elapsed * 1e9 / static_cast<double>(calls);
}

// Times the benchmark loop of `state` around `op`; returns nanoseconds per iteration.
template <class F>
double TimeLoop(benchmark::State& state, F&& op) {
    const auto start = Clock::now();
    for (auto _ : state)
        op();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return state.iterations() > 0 ? elapsed * 1e9 / static_cast<double>(state.iterations()) : 0.0;
}

// The three figures every benchmark prints: the project's time, the floor's, and their ratio.
inline void Report(benchmark::State& state, double projectNs, double floorNs) {
    state.counters["project_us"] = projectNs / 1e3;
    state.counters["floor_us"] = floorNs / 1e3;
    state.counters["ratio"] = floorNs > 0 ? projectNs / floorNs : 0.0;
}

}  // namespace benchsupport
