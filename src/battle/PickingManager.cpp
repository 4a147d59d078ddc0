#include "battle/PickingManager.h"

#include "battle_ui/StageUIController.h"

void PickingManager::PickingUpdate() {}
