#pragma once

class HeroUnit;

/// The HP bar a hero carries ("prefab/Ingame/HeroUnitHpBar"): the battle core attaches it to its
/// hero when the hero is set up (HeroUnit::HeroUnithpbarUI) and shows or hides its object; the
/// bar itself follows the hero. A missing resource leaves the hero without one.
class HpBarMarker {
public:
    virtual ~HpBarMarker() = default;
    /// Attaches the bar to its hero.
    virtual void SetParentUnitdata(HeroUnit* obj) = 0;
};
