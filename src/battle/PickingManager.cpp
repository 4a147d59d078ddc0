#include "battle/PickingManager.h"

#include "battle_ui/StageUIController.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(PickingManager);

void PickingManager::PickingUpdate() {}
