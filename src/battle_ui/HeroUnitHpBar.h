#pragma once

#include "battle/HpBarMarker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class HeroUnit;

/// The world-space HP bar of a hero: it follows its hero, shows the hero's HP against its maximum
/// and its tier, and goes away with the hero.
class HeroUnitHpBar : public engine::Component, public HpBarMarker {
    ENGINE_COMPONENT(HeroUnitHpBar)
public:
    static void Reflect(engine::TypeBuilder<HeroUnitHpBar>& builder);

    /// Vertical offset of the bar above its hero.
    static constexpr float kHeightOffset = 20.0f;
    static constexpr const char* kEnemyFillSprite = "Sprites/IngameUI/Renewal/Ingame_EnemyHP";

    /// Attaches the bar to its hero: under the battle screen's unit canvas (when there is one) at
    /// scale 0.8, slider from 0 to the hero's maximum HP and full, level label = the row's tier,
    /// the enemy fill for an opposing hero, shown. Nothing with a null hero.
    void SetParentUnitdata(HeroUnit* obj) override;
    /// Sets the slider from 0 to the hero's maximum HP and full; nothing without a hero.
    void SetHpSliderData();

    /// The hero the bar belongs to.
    engine::Ref<HeroUnit> UITarget;
    engine::Ref<engine::Slider> TargetUnitHpbar;
    engine::Ref<engine::Text> HeroLevelText;
    engine::Ref<engine::Image> HPBarFillImage;

protected:
    /// Shows the hero's HP and follows it; destroys the bar once the hero is gone.
    void LateUpdate() override;

private:
    void Follow();
};
