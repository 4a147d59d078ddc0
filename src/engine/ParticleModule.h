#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace engine {

class ParticleSystem;

// Advances every particle system on an active object once per frame, after the routine phase,
// by the scaled or unscaled frame delta as the system asks. Systems join when they first wake
// and drop out when destroyed.
class ParticleModule : public EngineModule {
public:
    void Register(ParticleSystem& system);
    void Advance() override;

private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
