/*
 * Holds the process's random source in one owning pointer that may be empty: rolls go through
 * Source, which fills it when needed, while InitState, SetSource and Reset replace or clear it.
 */
#include "engine/core/Random.h"

#include <random>
#include <utility>

#include "engine/core/SeededRandomSource.h"
#include "engine/core/TeardownHook.h"

namespace engine {

namespace {

std::unique_ptr<RandomSource>& CurrentSource() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

// The source, seeded or put in by a test, lives as long as the engine.
const TeardownHook kForgetSource([] { Random::Reset(); });

}  // namespace

// The reference is good until the next InitState, SetSource or Reset, each of which destroys the
// source behind it.
RandomSource& Random::Source() {
    auto& source = CurrentSource();
    if (!source) {
        source = std::make_unique<SeededRandomSource>(std::random_device{}());
    }
    return *source;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Source().Range(minInclusive, maxInclusive);
}

void Random::InitState(std::uint32_t seed) {
    CurrentSource() = std::make_unique<SeededRandomSource>(seed);
}

void Random::SetSource(std::unique_ptr<RandomSource> source) {
    CurrentSource() = std::move(source);
}

void Random::Reset() {
    CurrentSource().reset();
}

}  // namespace engine
