/*
 * Holds two separate pieces of state for other code to poll: the hover flag, driven by pointer
 * events, and a card reference, set from outside. Leaving the list clears the flag but not the
 * card.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class ArmyUIUnit;

/// Whether the pointer is over the board's card list.
class InvenScrollHandler : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
    ENGINE_COMPONENT(InvenScrollHandler)
public:
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    bool IsOnScrollPointer() const { return isOnPointerEnter; }
    // Null until a card is set.
    ArmyUIUnit* MoveToPointerImage() const { return moveToPointerImage.Get(); }
    void SetMoveToPointerImage(ArmyUIUnit* card);

    bool isOnPointerEnter = false;
    engine::Ref<ArmyUIUnit> moveToPointerImage;
};
