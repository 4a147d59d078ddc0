#include "engine/ParticleModule.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/ParticleSystem.h"
#include "engine/Time.h"

namespace engine {

void ParticleModule::Register(ParticleSystem& system) {
    systems_.emplace_back(&system);
}

void ParticleModule::Advance() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // One pass drops the destroyed systems and moves the others on: a system's step touches
    // nothing but itself, so doing both together changes no outcome.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i].Get();
        if (!s)
            continue;
        if (kept != i)
            systems_[kept] = std::move(systems_[i]);
        ++kept;
        if (s->IsActiveAndEnabled() && s->NeedsSimulation())
            s->Simulate(s->useUnscaledTime ? unscaled : scaled);
    }
    systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(kept), systems_.end());
}

}  // namespace engine
