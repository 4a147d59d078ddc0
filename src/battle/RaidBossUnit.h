#pragma once

#include <glm/vec3.hpp>

#include "battle/Unit.h"

/// The boss of the boss raid: held at its fixed spot at every fixed step, it counts its active
/// casts (the fifth becomes its finishing attack) and, when its object goes, fells every
/// remaining opposing unit.
class RaidBossUnit : public Unit {
    ENGINE_COMPONENT(RaidBossUnit)
public:
    RaidBossUnit();

    /// The state's fixed step, then the object is put back at FixPosition.
    void UnitFixedUpdate() override;

    /// Active-skill casts begun.
    int useActiveSkillCount = 0;
    /// The finishing attack is still to fire.
    bool FinishAttackFrameEvent = true;
    /// The spot the boss is held at, set by the board.
    glm::vec3 FixPosition{0.0f};

protected:
    /// When the boss (an Enemy) goes, every unit still in the enemy list is set to 0 HP and dies
    /// at its next frame step.
    void OnDestroy() override;
};
