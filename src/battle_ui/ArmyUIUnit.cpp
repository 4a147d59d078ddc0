#include "battle_ui/ArmyUIUnit.h"

#include "battle/PickingManager.h"
#include "battle_ui/IngameInvenController.h"
#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArmyUIUnit);

void ArmyUIUnit::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    PickingManager* picking = PickingManager::GetInstance();
    const IngameInvenController* board = picking->invenController.Get();
    if (IsPointerImage || !invendata || (board && (board->AutoPickProgress || board->ingamePopup)))
        return;
    picking->CreatePickingTargetCharacter(invendata);
}
