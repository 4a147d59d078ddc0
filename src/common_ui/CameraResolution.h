#pragma once

#include "engine/core/Component.h"

/// Letterboxes the camera on the same object to a 9:16 picture when created: bands above and
/// below on a screen narrower than 9:16, left and right on a wider one.
class CameraResolution : public engine::Component {
    ENGINE_COMPONENT(CameraResolution)
public:
    static constexpr float kTargetAspect = 9.0f / 16.0f;

protected:
    void Awake() override;
};
