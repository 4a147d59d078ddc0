#pragma once

#include "shop/GachaCardBase.h"

/// The card inside each hero single-reveal object of the gacha result screen: the hero frame
/// always, the end-of-reveal sound at the end of its animation, and the chat announcement of a
/// legendary hero.
class GachaHeroInfoSet : public GachaCardBase {
    ENGINE_COMPONENT(GachaHeroInfoSet)
public:
    static void Reflect(engine::TypeBuilder<GachaHeroInfoSet>& builder);

protected:
    std::string WidgetRoot() const override { return "Gacha_Canvas/HeroCard/"; }
    FrameRule Frames() const override { return FrameRule::Hero; }
    float SoundThreshold() const override { return 1.0f; }
};
