#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Object;
class TweenCore;

// Steps the running tweens once per frame after the routine phase, in creation order (so of
// two tweens on one value the newer writes last), each on its own clock. A tween is first
// stepped in the frame after the one that created it; tweens whose owner was destroyed drop out
// without a callback. Also the random source of shakes (fixed seed, so runs repeat).
class TweenModule : public EngineModule {
public:
    static constexpr std::uint32_t kDefaultSeed = 20240611u;

    void Add(std::shared_ptr<TweenCore> tween);
    void Advance() override;
    // Kills every active tween of `owner`; returns how many.
    int KillOwner(const Object* owner, bool complete);
    // Active tweens (tests and tools).
    std::size_t ActiveCount() const;

    void Seed(std::uint32_t seed) { random_.seed(seed); }
    // Uniform in [0, 1).
    float NextRandom();

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::mt19937 random_{kDefaultSeed};
};

}  // namespace engine
