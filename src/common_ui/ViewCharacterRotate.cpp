/*
 * A press records the pointer and model angle, Update turns the model from those two values each
 * frame, and a release stops it.
 */
#include "common_ui/ViewCharacterRotate.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

ENGINE_REGISTER_COMPONENT(ViewCharacterRotate);

void ViewCharacterRotate::Reflect(engine::TypeBuilder<ViewCharacterRotate>& builder) {
    builder.Field("_charTrans", &ViewCharacterRotate::_charTrans);
}

void ViewCharacterRotate::OnPointerDown(engine::PointerEventData& eventData) {
    _mousePosX = eventData.position.x;
    if (_charTrans)
        _charRotY = _charTrans->LocalEulerAngles().y;
    _clicked = true;
}

void ViewCharacterRotate::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    _clicked = false;
}

void ViewCharacterRotate::Update() {
    if (!_clicked || !_charTrans)
        return;
    const glm::vec3 angles = _charTrans->LocalEulerAngles();
    // Measured from the press, not the previous frame, so rounding does not add up. Pressed at x
    // 400 with the model at 30 degrees, a pointer at 360 gives 30 + 40 * 0.75 = 60.
    const float y =
        _charRotY + (_mousePosX - engine::Input::PointerPosition().x) * kDegreesPerPixel;
    _charTrans->SetLocalEulerAngles({angles.x, y, angles.z});
}
