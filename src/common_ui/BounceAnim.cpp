/*
 * Scales an image and a text together along a straight ramp up and down. ResetAim sets the targets
 * and restarts the clock, and Update then advances the bounce each frame until it clears
 * BounceProgress.
 */
#include "common_ui/BounceAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(BounceAnim);

void BounceAnim::Reflect(engine::TypeBuilder<BounceAnim>& builder) {
    builder.Field("time", &BounceAnim::time)
        .Field("size", &BounceAnim::size)
        .Field("upsizetime", &BounceAnim::upsizetime)
        .Field("TargetImage", &BounceAnim::TargetImage)
        .Field("TargetText", &BounceAnim::TargetText)
        .Field("BounceProgress", &BounceAnim::BounceProgress);
}

void BounceAnim::ResetAim(engine::Image* targetimage, engine::Text* TergetText) {
    TargetImage = targetimage;
    TargetText = TergetText;
    time = 0.0f;
    BounceProgress = true;
}

void BounceAnim::Update() {
    if (!BounceProgress)
        return;
    // The scale follows the time before this frame's step.
    const float t = time;
    if (t <= upsizetime) {
        SetScale(1.0f + size * t);
    } else if (t <= 2.0f * upsizetime) {
        // Meets the rising ramp at its peak: with size 5 and upsizetime 0.5 the scale is 3.5 at
        // 0.5 s, 2.25 at 0.75 s and 1 at 1 s.
        SetScale(1.0f + 2.0f * size * upsizetime - size * t);
    } else {
        // A frame rarely lands exactly on the end, so the scale is set to 1 before the bounce
        // stops.
        SetScale(1.0f);
        BounceProgress = false;
    }
    time += engine::Time::DeltaTime();
}

void BounceAnim::SetScale(float scale) {
    const glm::vec3 s(scale);
    if (TargetImage)
        TargetImage->GetTransform()->SetLocalScale(s);
    if (TargetText)
        TargetText->GetTransform()->SetLocalScale(s);
}
