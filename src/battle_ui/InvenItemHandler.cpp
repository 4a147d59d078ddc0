/*
 * Passes presses on a card to the board: a press stores the card and raises the click flag, and
 * leaving the card lowers the flag but keeps the stored card. Start has to find "InvenBack" first,
 * since without the board both handlers do nothing.
 */
#include "battle_ui/InvenItemHandler.h"

#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/IngameInvenController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(InvenItemHandler);

void InvenItemHandler::Start() {
    if (engine::GameObject* board = engine::GameObject::Find("InvenBack"))
        UIColtroller = board->GetComponent<IngameInvenController>();
    UIUnitData = GetGameObject()->GetComponent<ArmyUIUnit>();
}

void InvenItemHandler::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (IngameInvenController* board = UIColtroller.Get()) {
        board->currentClickInvenData = UIUnitData;
        board->invenItemClick = true;
    }
}

void InvenItemHandler::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    if (IngameInvenController* board = UIColtroller.Get())
        board->invenItemClick = false;
}
