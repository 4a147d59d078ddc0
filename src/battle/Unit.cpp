#include "battle/Unit.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(Unit);
