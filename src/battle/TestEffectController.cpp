/*
 * Registers a component that adds no behaviour to its object.
 */
#include "battle/TestEffectController.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(TestEffectController);
