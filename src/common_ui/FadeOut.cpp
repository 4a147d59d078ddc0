/*
 * Counts a clock up in Update and turns it into a falling alpha, until the whole game object is
 * destroyed. Both ResetAnim overloads end in the two-argument one, which picks the image, zeroes
 * the clock and raises FadeOutProgress.
 */
#include "common_ui/FadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(FadeOut);

void FadeOut::Reflect(engine::TypeBuilder<FadeOut>& builder) {
    builder.Field("time", &FadeOut::time)
        .Field("FadeOutTime", &FadeOut::FadeOutTime)
        .Field("FadeOutProgress", &FadeOut::FadeOutProgress)
        .Field("TargetGraphic", &FadeOut::TargetGraphic)
        .Field("TargetText", &FadeOut::TargetText);
}

void FadeOut::ResetAnim(engine::Text* text) {
    // A null image makes the other overload look for one on this object.
    ResetAnim(TargetGraphic ? TargetGraphic.Get() : nullptr, text);
}

void FadeOut::ResetAnim(engine::Image* image, engine::Text* text) {
    TargetGraphic = image ? image : GetComponent<engine::Image>();
    if (TargetGraphic)
        TargetGraphic->color = engine::Color::White();
    TargetText = text;
    GetGameObject()->SetActive(true);
    time = 0.0f;
    StartFadeOut();
}

void FadeOut::Update() {
    if (!FadeOutProgress)
        return;
    time += engine::Time::DeltaTime();
    // Tested before the division below, so a FadeOutTime of zero ends the fade at once and never
    // becomes a divisor.
    if (time >= FadeOutTime) {
        StopFadeOut();
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // At 0.25 s of a 1 s fade the alpha is 0.75.
    const engine::Color faded(1.0f, 1.0f, 1.0f, 1.0f - time / FadeOutTime);
    if (TargetGraphic)
        TargetGraphic->color = faded;
    if (TargetText)
        TargetText->color = faded;
}
