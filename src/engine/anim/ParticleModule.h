#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Advances every particle system that is enabled on an active object once per frame, after the
// routine phase, by the scaled or unscaled frame delta as the system asks. It walks the world's
// set of enabled systems, so hidden, pooled and destroyed systems cost nothing.
class ParticleModule : public EngineModule {
public:
    void Advance() override;
};

}  // namespace engine
