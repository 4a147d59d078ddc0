#pragma once

#include <optional>

#include "engine/Component.h"
#include "foundation/CameraData.h"

/// The battle camera (least form): the battle core hands it the preset of the battle's view and
/// freezes the player's camera input at the start; moving the camera belongs to the screens.
class IngameCamera : public engine::Component {
    ENGINE_COMPONENT(IngameCamera)
public:
    /// The camera preset of the battle's view; none before the start.
    std::optional<CameraData::CameraTransform> CameraViewTransform;
    /// The player's camera input is frozen.
    bool InputFfreeze = false;
};
