/*
 * Flags the board as being dragged when a drag starts on its card list; the board reference is
 * looked up again then if it is still empty.
 */
#include "battle_ui/ScrollDragHandler.h"

#include "battle/PickingManager.h"
#include "battle_ui/IngameInvenController.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ScrollDragHandler);

void ScrollDragHandler::start() {
    invencontroller = IngameInvenController::Of(PickingManager::GetInstance()->invenController);
}

void ScrollDragHandler::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (!invencontroller)
        start();
    if (IngameInvenController* board = invencontroller.Get())
        board->IsInvenDrag = true;
}
