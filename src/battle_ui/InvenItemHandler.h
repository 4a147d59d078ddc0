#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class ArmyUIUnit;
class IngameInvenController;

/// The press handler of a board card: a press makes the card the board's pressed card, which
/// the board turns into a tap or, held, into a drag.
class InvenItemHandler : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerExitHandler {
    ENGINE_COMPONENT(InvenItemHandler)
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    /// The board ("InvenBack") and the card of this object.
    engine::Ref<IngameInvenController> UIColtroller;
    engine::Ref<ArmyUIUnit> UIUnitData;

protected:
    void Start() override;
};
