#pragma once

#include "shop/GachaCardBase.h"

/// The featured-character art of a pick-up card: the frame by the character's type, no reveal, no
/// sound and no announcement.
class PickUpGachaUnitInfoSet : public GachaCardBase {
    ENGINE_COMPONENT(PickUpGachaUnitInfoSet)
public:
    static void Reflect(engine::TypeBuilder<PickUpGachaUnitInfoSet>& builder);

protected:
    std::string WidgetRoot() const override { return ""; }
    FrameRule Frames() const override { return FrameRule::ByUnitType; }
};
