#pragma once

#include "engine/core/Component.h"

/// Carried by the test scene's effect templates; it does nothing.
class TestEffectController : public engine::Component {
    ENGINE_COMPONENT(TestEffectController)
};
