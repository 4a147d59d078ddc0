/*
 * Keeps a slider over the screen point of a world transform and shows HP as a number and a bar.
 * Start caches the canvas rectangle and its camera, and LateUpdate uses them to convert the
 * target's position; it does nothing while the target, the main camera or the rectangle is
 * missing.
 */
#include "battle_ui/HPSlider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(HPSlider);

void HPSlider::Reflect(engine::TypeBuilder<HPSlider>& b) {
    b.Field("HPText", &HPSlider::HPText)
        .Field("slider", &HPSlider::slider)
        .Field("targetTransform", &HPSlider::targetTransform);
}

void HPSlider::Start() {
    canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    // With no canvas above, rectParent stays null and LateUpdate leaves the slider where it is.
    if (engine::Canvas* above = canvas.Get()) {
        UICamera = above->worldCamera.Get();
        rectParent = dynamic_cast<engine::RectTransform*>(above->GetTransform());
    }
    rectHP = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void HPSlider::SetHP(int HP) {
    if (engine::Text* text = HPText.Get())
        text->text = std::to_string(HP);
    // Set without notifying, so listeners of the slider's value do not take an HP update for user
    // input.
    if (engine::Slider* s = slider.Get())
        s->SetValueWithoutNotify(static_cast<float>(HP));
}

void HPSlider::SetMaxHP(int maxHP) {
    if (engine::Slider* s = slider.Get()) {
        s->SetMaxValue(static_cast<float>(maxHP));
        s->SetMinValue(0.0f);
    }
}

void HPSlider::InitSlider(int maxHP) {
    // The range goes first, so that the full value already lies inside it when it is set.
    SetMaxHP(maxHP);
    if (engine::Text* text = HPText.Get())
        text->text = std::to_string(maxHP);
    if (engine::Slider* s = slider.Get())
        s->SetValueWithoutNotify(static_cast<float>(maxHP));
}

void HPSlider::LateUpdate() {
    const engine::Transform* target = targetTransform.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (target == nullptr || camera == nullptr || rectParent == nullptr)
        return;
    glm::vec3 screen = camera->WorldToScreenPoint(target->Position());
    // A point behind the camera projects mirrored: turning it round keeps the slider off the
    // side of the screen the target is not on.
    if (screen.z < 0.0f) {
        screen.x = -screen.x;
        screen.y = -screen.y;
    }
    glm::vec2 local{0.0f};
    // If the conversion fails, the slider keeps its last position.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rectParent, {screen.x, screen.y}, UICamera.Get(), local))
        GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
}
