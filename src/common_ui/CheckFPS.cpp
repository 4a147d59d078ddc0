/*
 * Keeps a running average of the real frame time and turns it into the overlay's text and font
 * size.
 */
#include "common_ui/CheckFPS.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "platform/Format.h"

ENGINE_REGISTER_COMPONENT(CheckFPS);

void CheckFPS::Reflect(engine::TypeBuilder<CheckFPS>& builder) {
    builder.Field("enable", &CheckFPS::enable);
}

void CheckFPS::Update() {
    // Each frame moves the average a tenth of the way to the newest frame time, also while
    // disabled, so enabling shows a settled value.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    if (!enable) {
        drawnText.clear();
        drawnFontSize = 0;
        return;
    }
    const float msec = deltaTime * 1000.0f;
    const float fps = 1.0f / deltaTime;
    drawnText = platform::Format("{0:0.0} ms ({1:0.} fps)", msec, fps);
    drawnFontSize = engine::Screen::Height() / 50;
}
