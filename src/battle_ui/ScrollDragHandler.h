#pragma once

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"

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
