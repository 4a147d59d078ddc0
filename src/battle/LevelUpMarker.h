#pragma once

class Unit;

/// The level-up label over a unit that a merge made ("prefab/Ingame/MergeLvUp"): placed once by
/// the battle core, then it fades and goes by itself. A missing resource shows no label.
class LevelUpMarker {
public:
    virtual ~LevelUpMarker() = default;
    /// Places the label above the unit and starts its fade.
    virtual void SetParentUnitdata(Unit* _UITarget) = 0;
};
