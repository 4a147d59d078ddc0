/*
 * Keeps the board's pointerIn flag in step with pointer events on the field. A press clears it in
 * either state, entering clears it only while openInventory is set, and leaving sets it only while
 * openInventory is not set. Without a linked board the events change nothing.
 */
#include "battle_ui/FieldEventHandler.h"

#include "battle_ui/IngameInvenController.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(FieldEventHandler);

void FieldEventHandler::Reflect(engine::TypeBuilder<FieldEventHandler>& b) {
    b.Field("invencontroller", &FieldEventHandler::invencontroller);
}

void FieldEventHandler::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (IngameInvenController* board = invencontroller.Get())
        board->pointerIn = false;
}

void FieldEventHandler::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    if (IngameInvenController* board = invencontroller.Get(); board && board->openInventory)
        board->pointerIn = false;
}

void FieldEventHandler::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    if (IngameInvenController* board = invencontroller.Get(); board && !board->openInventory)
        board->pointerIn = true;
}

void FieldEventHandler::OnPointerUp(engine::PointerEventData& /*eventData*/) {}
