#include "engine/ParticleModule.h"

#include <algorithm>

#include "engine/ParticleSystem.h"
#include "engine/Time.h"

namespace engine {

void ParticleModule::Register(ParticleSystem& system) {
    systems_.emplace_back(&system);
}

void ParticleModule::Advance() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
    for (const auto& ref : systems_) {
        ParticleSystem* s = ref.Get();
        if (s->IsActiveAndEnabled() && s->NeedsSimulation())
            s->Simulate(s->useUnscaledTime ? unscaled : scaled);
    }
}

}  // namespace engine
