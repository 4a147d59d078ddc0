#pragma once

namespace engine {

/// Where random numbers come from. The engine's process-wide source (Random) is one of these;
/// tests put their own in its place to script the rolls a behaviour depends on.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// A whole number from minInclusive up to, but not including, maxExclusive, each equally
    /// likely. An empty range (maxExclusive <= minInclusive) gives minInclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    /// A number from minInclusive to maxInclusive, both ends included.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

}  // namespace engine
