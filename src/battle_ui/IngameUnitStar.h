#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Unit;

/// The tier-star marker of a friendly army unit placed before the battle. It stays hidden; the
/// merge inventory board shows it while the player places units.
class IngameUnitStar : public engine::Component {
    ENGINE_COMPONENT(IngameUnitStar)
public:
    static void Reflect(engine::TypeBuilder<IngameUnitStar>& builder);

    /// Attaches the marker to its unit: keeps the unit, shows the row's tier as stars, moves the
    /// marker under the battle screen's unit canvas (when there is one) at scale 1, hidden.
    void SetParentUnit(Unit* unit);

    /// The unit the marker belongs to.
    engine::Ref<Unit> ParentUnit;
    /// How many stars are shown: the unit's tier.
    int StarCount = 0;
};
