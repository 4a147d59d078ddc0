#pragma once

#include "engine/core/Component.h"

/// A stand-alone scale animation: when it starts, its rectangle grows to 4 times its size in
/// 2 seconds with a bouncing ease. Nothing places it.
class UITest : public engine::Component {
    ENGINE_COMPONENT(UITest)
protected:
    void Start() override;
};
