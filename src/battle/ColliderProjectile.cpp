#include "battle/ColliderProjectile.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ColliderProjectile);
