#pragma once

class Unit;

/// The tier stars of a friendly army unit placed before the battle
/// ("prefab/Ingame/IngameUnitStar"): the battle core attaches them to their unit at set-up
/// (Unit::FieldPickingStar) and shows them while the unit is dragged. A missing resource leaves
/// the unit without them.
class TierStarMarker {
public:
    virtual ~TierStarMarker() = default;
    /// Attaches the stars to their unit, hidden.
    virtual void SetParentUnit(Unit* _ParentUnit) = 0;
};
