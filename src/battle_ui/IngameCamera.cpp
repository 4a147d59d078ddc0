#include "battle_ui/IngameCamera.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(IngameCamera);
