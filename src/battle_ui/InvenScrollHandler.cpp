/*
 * Keeps a hover flag that the enter event sets and the exit event clears, and stores whichever
 * card the setter is given.
 */
#include "battle_ui/InvenScrollHandler.h"

#include "battle_ui/ArmyUIUnit.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(InvenScrollHandler);

void InvenScrollHandler::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    isOnPointerEnter = true;
}

void InvenScrollHandler::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    isOnPointerEnter = false;
}

void InvenScrollHandler::SetMoveToPointerImage(ArmyUIUnit* card) {
    moveToPointerImage = card;
}
