/*
 * Shows and hides the loading overlay by switching its own game object on and off, while Update
 * turns the spinner. EndTimeSet adds a timed close that runs an action first, and TimeOut is a
 * separate wait that ends in a lobby notice.
 */
#include "common_ui/LoadingFullScreen.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(LoadingFullScreen);

void LoadingFullScreen::Reflect(engine::TypeBuilder<LoadingFullScreen>& builder) {
    builder.Field("circleImage", &LoadingFullScreen::circleImage)
        .Field("isShow", &LoadingFullScreen::isShow);
}

void LoadingFullScreen::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // turns 0.9 degrees, and a full turn takes 8 s.
    if (circleImage)
        circleImage->GetTransform()->Rotate(
            {0.0f, 0.0f, kSpinDegreesPerSecond * engine::Time::DeltaTime()});
}

void LoadingFullScreen::EndTimeSet(float time, std::function<void()> act) {
    GetGameObject()->SetActive(true);
    StartCoroutine(EndTime(time, std::move(act)));
}

// The action is taken by value so that the coroutine owns it across the wait, after the caller's
// copy is gone.
engine::Routine LoadingFullScreen::EndTime(float time, std::function<void()> act) {
    co_await engine::WaitForSeconds(time);
    // Runs before the object is hidden, so the overlay is still up while the action does its work.
    if (act)
        act();
    GetGameObject()->SetActive(false);
}

void LoadingFullScreen::ShowLoading() {
    GetGameObject()->SetActive(true);
    isShow = true;
}

void LoadingFullScreen::HideLoading() {
    GetGameObject()->SetActive(false);
    isShow = false;
}

engine::Routine LoadingFullScreen::TimeOut() {
    co_await engine::WaitForSeconds(kTimeOutSeconds);
    // The hub is looked up after the wait, so the notice goes to the one present then, or nowhere
    // without one.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup("Server Connection Timeout", LocalManager::GetStr("20001"), nullptr);
}
