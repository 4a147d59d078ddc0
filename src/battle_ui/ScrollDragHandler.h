#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class IngameInvenController;

/// A drag begun on the board's card list is a scroll: the press it began with is no tap.
class ScrollDragHandler : public engine::Component, public engine::IBeginDragHandler {
    ENGINE_COMPONENT(ScrollDragHandler)
public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    /// Looks the board up (PickingManager's board).
    void start();

    engine::Ref<IngameInvenController> invencontroller;
};
