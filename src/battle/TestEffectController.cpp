#include "battle/TestEffectController.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(TestEffectController);
