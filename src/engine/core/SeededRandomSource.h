#pragma once

#include <cstdint>
#include <random>

#include "engine/core/RandomSource.h"

namespace engine {

/// A random source whose sequence is fixed by its seed: the same seed gives the same rolls on
/// every machine and standard library (the ranges are reduced here, not by the library's
/// distributions, whose results are not specified across implementations).
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 generator_;
};

}  // namespace engine
