#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

/// The drag area of the character screens: while pressed, dragging the pointer sideways turns
/// the model about its y axis by 0.75 degrees per pixel (dragging left turns it positive).
class ViewCharacterRotate : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
    ENGINE_COMPONENT(ViewCharacterRotate)
public:
    static void Reflect(engine::TypeBuilder<ViewCharacterRotate>& builder);

    static constexpr float kDegreesPerPixel = 0.75f;

    bool _clicked = false;
    engine::Ref<engine::Transform> _charTrans;
    float _charRotY = 0.0f;   // the model's y angle at the press, degrees
    float _mousePosX = 0.0f;  // the pointer's x at the press, pixels

    void SetChar(engine::Transform* trans) { _charTrans = trans; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};
