#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

/// Shows a point box's reward bubble while a finger rests on the box; the box's own click (the
/// claim) fires on the release.
class MissionBoxClick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
    ENGINE_COMPONENT(MissionBoxClick)
public:
    static void Reflect(engine::TypeBuilder<MissionBoxClick>& builder);

    /// The box's bubble, set on the panel.
    engine::Ref<engine::GameObject> _bubble;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};
