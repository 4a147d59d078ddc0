/*
 * Registers the mode holder as an engine component, nothing more.
 */
#include "battle/ModeManager.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ModeManager);
