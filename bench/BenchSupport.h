#pragma once

// Shared by the benchmarks: each one times the project's operation in the benchmark loop and a
// plain-C++ floor for the same work in the same run, and reports both and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// The machine is shared, so every figure is the fastest mean over batches of calls (each batch
// at least `kBatchSeconds` long): the least disturbed stretch, for the project and the floor alike.
constexpr double kBatchSeconds = 0.002;

// Keeps the fastest batch mean of a stream of timed calls.
class Batches {
public:
    void Add(double seconds) {
        sum_ += seconds;
        ++calls_;
        if (sum_ >= kBatchSeconds) {
            const double mean = sum_ / static_cast<double>(calls_);
            best_ = best_ < 0 || mean < best_ ? mean : best_;
            sum_ = 0;
            calls_ = 0;
        }
    }
    // Nanoseconds per call (the partial batch counts when no batch was completed).
    double Ns() const {
        if (best_ >= 0)
            return best_ * 1e9;
        return calls_ ? sum_ / static_cast<double>(calls_) * 1e9 : 0.0;
    }

private:
    double sum_ = 0;
    long calls_ = 0;
    double best_ = -1;
};

inline double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Nanoseconds per call of `op`, over calls that fill at least `minSeconds`.
template <class F>
double NsPerCall(F&& op, double minSeconds = 0.2) {
    Batches batches;
    const auto start = Clock::now();
    do {
        const auto t = Clock::now();
        op();
        batches.Add(Seconds(t));
    } while (Seconds(start) < minSeconds);
    return batches.Ns();
}

// Times every call of the benchmark loop of `state`; returns nanoseconds per call.
template <class F>
double TimeLoop(benchmark::State& state, F&& op) {
    Batches batches;
    for (auto _ : state) {
        const auto t = Clock::now();
        op();
        batches.Add(Seconds(t));
    }
    return batches.Ns();
}

// The three figures every benchmark prints: the project's time, the floor's, and their ratio.
inline void Report(benchmark::State& state, double projectNs, double floorNs) {
    state.counters["project_us"] = projectNs / 1e3;
    state.counters["floor_us"] = floorNs / 1e3;
    state.counters["ratio"] = floorNs > 0 ? projectNs / floorNs : 0.0;
}

}  // namespace benchsupport
