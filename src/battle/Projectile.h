#pragma once

#include "engine/Component.h"
#include "enums/UnitEnums.h"

/// A projectile flying from a unit to its target. Here: the side it fights for, which the target
/// rules read.
class Projectile : public engine::Component {
    ENGINE_COMPONENT(Projectile)
public:
    /// The owner's team, set when the projectile is set up.
    ZUG::eUnitTeamType Teamtype = ZUG::eUnitTeamType::Non;
};
