/*
 * Keeps the fill amount in range, reports the sprite's pixel size as the preferred size, and tells
 * its caller when the sprite was replaced.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

// Compares the sprite pointer only. The first call returns true even without a sprite, and each
// change is reported once.
bool Image::TakeMetricChange() {
    if (seenAny_ && seenSprite_ == sprite.get())
        return false;
    seenSprite_ = sprite.get();
    seenAny_ = true;
    return true;
}

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount_; },
            [](Image& i, float v) { i.SetFillAmount(v); });
}

// NaN is tested first because std::clamp would pass it through. The reflected property uses this
// setter too, so 1.5 in a document is stored as 1.
void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float Image::PreferredWidth() const {
    return sprite ? static_cast<float>(sprite->Width()) : 0.0f;
}

float Image::PreferredHeight() const {
    return sprite ? static_cast<float>(sprite->Height()) : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt)
        return;
    // With both anchors at one point the size delta alone gives the rectangle's size, whatever the
    // parent's size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

}  // namespace engine
