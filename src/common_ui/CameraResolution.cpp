/*
 * Shrinks the camera's viewport once, in Awake, to a centred 9:16 area; a later change of screen
 * size is not followed.
 */
#include "common_ui/CameraResolution.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Camera.h"

ENGINE_REGISTER_COMPONENT(CameraResolution);

void CameraResolution::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!camera || width <= 0 || height <= 0)
        return;
    const float a = (static_cast<float>(width) / static_cast<float>(height)) / kTargetAspect;
    engine::Rect& rect = camera->rect;
    // A 1080x2400 screen gives a = 0.8: height 0.8, y 0.1. A 3:4 screen gives a = 1.333: width
    // 0.75, x 0.125.
    if (a < 1.0f) {
        rect.height = a;
        rect.y = (1.0f - a) / 2.0f;
    } else {
        rect.width = 1.0f / a;
        rect.x = (1.0f - 1.0f / a) / 2.0f;
    }
}
