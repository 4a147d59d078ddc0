#include "engine/anim/ParticleModule.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void ParticleModule::Advance() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // A step touches nothing but its own system, so the order of the set does not matter.
    Engine::Current().GetWorld().Index().ForEachEnabled<ParticleSystem>([&](ParticleSystem* s) {
        if (s->NeedsSimulation())
            s->Simulate(s->useUnscaledTime ? unscaled : scaled);
    });
}

}  // namespace engine
