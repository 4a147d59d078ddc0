#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/RandomSource.h"

namespace engine {

/// The one random source of the whole process: battle rolls and the state layer's draws all come
/// from here, so a test that seeds it (or puts in a scripted source) fixes every roll. Until it
/// is seeded it is a SeededRandomSource seeded from the device's entropy, so play differs from
/// run to run. Main thread only, like all game logic.
class Random {
public:
    Random() = delete;

    /// A whole number from minInclusive up to, but not including, maxExclusive (1 to 100 from
    /// Range(1, 101)); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A number from minInclusive to maxInclusive, both ends included.
    static float Range(float minInclusive, float maxInclusive);

    /// Restarts the source as a SeededRandomSource with this seed: the rolls that follow repeat
    /// on every run.
    static void InitState(std::uint32_t seed);
    /// Puts `source` in place of the current source (tests script rolls with it); nullptr gives
    /// a fresh entropy-seeded source.
    static void SetSource(std::unique_ptr<RandomSource> source);
    /// The current source (created on first use).
    static RandomSource& Source();
    /// Forgets any seed or test source: the next roll comes from a fresh entropy-seeded source.
    /// The engine's teardown runs it too, so no source outlives its engine.
    static void Reset();
};

}  // namespace engine
