#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// An on/off switch with a title: shows its on or off button and reports every flip.
class CommonUISwitch : public engine::Component {
    ENGINE_COMPONENT(CommonUISwitch)
public:
    static void Reflect(engine::TypeBuilder<CommonUISwitch>& builder);

    engine::Ref<engine::GameObject> OnButton;
    engine::Ref<engine::GameObject> OffButton;
    engine::Ref<engine::Text> title;
    std::function<void(bool)> callback;
    bool value = false;

    void InitUI(bool value, const std::string& title, std::function<void(bool)> callback);
    void ResetUI();
    /// Flips the value, updates the buttons and reports the new value.
    void ButtonPressed();
};
