#pragma once

#include "engine/Engine.h"

namespace engine {

// Advances every enabled animator and legacy animation on an active object once per frame,
// by the scaled frame delta, after the routine phase and before LateUpdate.
class AnimationSystem : public EngineModule {
public:
    void Advance() override;
};

}  // namespace engine
