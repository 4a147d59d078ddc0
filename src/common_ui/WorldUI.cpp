/*
 * Keeps a canvas widget over a 3D object. InitUI attaches it and stores the references; LateUpdate
 * then projects the target through the main camera to a screen point and converts that point into
 * the canvas rectangle's local space.
 */
#include "common_ui/WorldUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(WorldUI);

void WorldUI::Reflect(engine::TypeBuilder<WorldUI>& builder) {
    builder.Field("targetTransform", &WorldUI::targetTransform)
        .Field("canvas", &WorldUI::canvas)
        .Field("UICamera", &WorldUI::UICamera)
        .Field("rectParent", &WorldUI::rectParent)
        .Field("Myrect", &WorldUI::Myrect);
}

void WorldUI::InitUI(engine::Canvas* uicanvas, engine::Transform* target) {
    if (uicanvas) {
        GetGameObject()->SetParent(uicanvas->GetGameObject(), false);
        canvas = uicanvas;
        UICamera = uicanvas->worldCamera.Get();
        rectParent = uicanvas->GetGameObject()->GetComponent<engine::RectTransform>();
    }
    Myrect = GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* self = GetTransform();
    // This multiplies the current scale, so InitUI is meant to run once per widget: a second call
    // would take 1 to 0.5 and then to 0.25.
    self->SetLocalScale(self->LocalScale() * 0.5f);
    targetTransform = target;
}

void WorldUI::LateUpdate() {
    if (!targetTransform) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    engine::Camera* main = engine::Camera::Main();
    // With no main camera or parent rectangle, the widget stays where it was for this frame.
    if (!main || !rectParent)
        return;
    glm::vec3 screen = main->WorldToScreenPoint(targetTransform->Position());
    if (screen.z < 0.0f) {
        // Behind the camera the projection comes out mirrored.
        screen.x = -screen.x;
        // Both axes are flipped together: a mirrored point (300, 200) becomes (-300, -200).
        screen.y = -screen.y;
    }
    glm::vec2 local(0.0f);
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rectParent.Get(), {screen.x, screen.y}, UICamera.Get(), local))
        return;
    // A z of 0 keeps the widget in the plane of its parent, whatever the target's depth.
    GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
}
