/*
 * Runs a fade-in as a per-frame timer. ResetAnim sets the targets, zeroes the clock and raises
 * FadeInProgress; Update then moves that one clock through the fade and the hold, and at the end
 * may pass the text on to the FadeOut.
 */
#include "common_ui/FadeIn.h"

#include "common_ui/FadeOut.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(FadeIn);

void FadeIn::Reflect(engine::TypeBuilder<FadeIn>& builder) {
    builder.Field("time", &FadeIn::time)
        .Field("FadeInTime", &FadeIn::FadeInTime)
        .Field("FadeInProgress", &FadeIn::FadeInProgress)
        .Field("TargetGraphic", &FadeIn::TargetGraphic)
        .Field("ShowTime", &FadeIn::ShowTime)
        .Field("TargetText", &FadeIn::TargetText)
        .Field("AutoFadeOut", &FadeIn::AutoFadeOut);
}

void FadeIn::Start() {
    MyFadeout = GetComponent<FadeOut>();
}

void FadeIn::ResetAnim(engine::Text* text, bool autofadeout) {
    // An image that is already set is kept; the object's own is looked up only when there is none.
    if (!TargetGraphic)
        TargetGraphic = GetComponent<engine::Image>();
    TargetText = text;
    GetGameObject()->SetActive(true);
    if (TargetGraphic)
        TargetGraphic->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    AutoFadeOut = autofadeout;
    time = 0.0f;
    StartFadeIn();
}

void FadeIn::Update() {
    if (!FadeInProgress)
        return;
    time += engine::Time::DeltaTime();
    if (time < FadeInTime) {
        // Reached only while time is below FadeInTime, so the divisor is above zero once ResetAnim
        // has started the clock. At 0.25 s of a 1 s fade the alpha is 0.25.
        const engine::Color shown(1.0f, 1.0f, 1.0f, time / FadeInTime);
        if (TargetGraphic)
            TargetGraphic->color = shown;
        if (TargetText)
            TargetText->color = shown;
    } else if (EndFadeIn()) {
        // Stopped before the hand-over, so that later frames return early and leave the colours to
        // the FadeOut. With the default times this comes once time passes 2 s.
        StopFadeIn();
        if (AutoFadeOut && MyFadeout)
            MyFadeout->ResetAnim(TargetText.Get());
    }
}
