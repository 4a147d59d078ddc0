#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Advances every enabled animator and legacy animation on an active object once per frame,
// by the scaled frame delta, after the routine phase and before LateUpdate. It visits the
// world's set of enabled animators, never the whole world.
class AnimationSystem : public EngineModule {
public:
    void Advance() override;
};

}  // namespace engine
