#include "engine/core/SeededRandomSource.h"

namespace engine {

SeededRandomSource::SeededRandomSource(std::uint32_t seed) : generator_(seed) {}

int SeededRandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Multiply-and-shift reduction with rejection of the short first stretch, so every value of
    // the span is equally likely. The span of two ints always fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint64_t product = static_cast<std::uint64_t>(generator_()) * span;
        if (static_cast<std::uint32_t>(product) >= threshold) {
            return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                                    static_cast<std::int64_t>(product >> 32));
        }
    }
}

float SeededRandomSource::Range(float minInclusive, float maxInclusive) {
    // Both ends can come out: the draw is scaled over the whole 32-bit range, its top included.
    const double unit = static_cast<double>(generator_()) / 4294967295.0;
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
    return static_cast<float>(value);
}

}  // namespace engine
