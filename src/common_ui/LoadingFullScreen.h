#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// The lobby's full-screen loading overlay with a spinner that turns while it is shown.
class LoadingFullScreen : public engine::Component {
    ENGINE_COMPONENT(LoadingFullScreen)
public:
    static void Reflect(engine::TypeBuilder<LoadingFullScreen>& builder);

    static constexpr float kSpinDegreesPerSecond = 45.0f;
    static constexpr double kTimeOutSeconds = 10.0;

    engine::Ref<engine::GameObject> circleImage;  // the spinner
    bool isShow = false;

    /// After `time` seconds of game time runs `act` (when given) and hides the overlay. The
    /// overlay is shown first when it is hidden, since a hidden overlay runs no timer.
    void EndTimeSet(float time, std::function<void()> act);
    void ShowLoading();
    void HideLoading();
    /// Waits 10 seconds, then opens the lobby notice "Server Connection Timeout".
    engine::Routine TimeOut();

protected:
    void Update() override;

private:
    engine::Routine EndTime(float time, std::function<void()> act);
};
