#include "battle/Projectile.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(Projectile);
