#pragma once

#include "shop/GachaCardBase.h"

/// The card inside each army-unit single-reveal object of the gacha result screen: the army-unit
/// frame always and the end-of-reveal sound at 80 % of its animation; an army unit is never
/// announced.
class GachaUnitInfoSet : public GachaCardBase {
    ENGINE_COMPONENT(GachaUnitInfoSet)
public:
    static void Reflect(engine::TypeBuilder<GachaUnitInfoSet>& builder);

protected:
    std::string WidgetRoot() const override { return "Gacha_Canvas/HeroCard/"; }
    FrameRule Frames() const override { return FrameRule::Unit; }
    float SoundThreshold() const override { return 0.8f; }
};
