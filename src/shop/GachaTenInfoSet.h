#pragma once

#include "shop/GachaCardBase.h"

/// One of the ten cards of the ten-pull grid: the frame by the character's type, the end-of-reveal
/// sound at the end of its own animation (the animator on the card itself), and the announcement of
/// a legendary hero.
class GachaTenInfoSet : public GachaCardBase {
    ENGINE_COMPONENT(GachaTenInfoSet)
public:
    static void Reflect(engine::TypeBuilder<GachaTenInfoSet>& builder);

protected:
    void Awake() override;
    std::string WidgetRoot() const override { return ""; }
    FrameRule Frames() const override { return FrameRule::ByUnitType; }
    float SoundThreshold() const override { return 1.0f; }
};
