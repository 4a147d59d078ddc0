/*
 * Drives an on/off switch made of two objects, of which ResetUI shows the one that matches value.
 * InitUI sets the state without reporting it; only a press calls the callback.
 */
#include "common_ui/CommonUISwitch.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(CommonUISwitch);

void CommonUISwitch::Reflect(engine::TypeBuilder<CommonUISwitch>& builder) {
    builder.Field("OnButton", &CommonUISwitch::OnButton)
        .Field("OffButton", &CommonUISwitch::OffButton)
        .Field("title", &CommonUISwitch::title)
        .Field("value", &CommonUISwitch::value);
}

void CommonUISwitch::InitUI(bool newValue, const std::string& newTitle,
                            std::function<void(bool)> newCallback) {
    value = newValue;
    callback = std::move(newCallback);
    if (title)
        title->text = newTitle;
    ResetUI();
}

void CommonUISwitch::ResetUI() {
    if (OnButton)
        OnButton->SetActive(value);
    if (OffButton)
        OffButton->SetActive(!value);
}

void CommonUISwitch::ButtonPressed() {
    value = !value;
    ResetUI();
    // Calls a copy, so a callback that runs InitUI again can replace the stored one while it is
    // still executing.
    if (auto report = callback)
        report(value);
}
