#pragma once

#include "battle/Projectile.h"

/// A projectile that applies its skill to every unit it touches on its way.
class ColliderProjectile : public Projectile {
    ENGINE_COMPONENT(ColliderProjectile)
};
