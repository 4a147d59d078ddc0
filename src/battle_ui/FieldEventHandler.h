#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class IngameInvenController;

/// The field's pointer area while the board is open: it tells the board when the pointer is
/// over the field rather than over the board.
class FieldEventHandler : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerUpHandler {
    ENGINE_COMPONENT(FieldEventHandler)
public:
    static void Reflect(engine::TypeBuilder<FieldEventHandler>& builder);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Ref<IngameInvenController> invencontroller;
};
