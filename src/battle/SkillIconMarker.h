#pragma once

class Unit;

/// The button of a friendly unit's active skill ("prefab/Ingame/ActiveSkillIconUnit"), made by
/// the battle start for each unit with an active skill. A missing resource makes no button.
class SkillIconMarker {
public:
    virtual ~SkillIconMarker() = default;
    /// Binds the button to its unit.
    virtual void SetSkillIcon(Unit* SkillOwner) = 0;
};
