/*
 * Derives a texture widget's preferred size from its texture, scaled by uvRect, and reports
 * texture swaps to the layout poll.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

// seenAny_ makes the first call report a change even when the texture is null, which equals the
// initial seenTexture_.
bool RawImage::TakeMetricChange() {
    if (seenAny_ && seenTexture_ == texture.get())
        return false;
    seenTexture_ = texture.get();
    seenAny_ = true;
    return true;
}

void RawImage::Reflect(TypeBuilder<RawImage>& b) {
    b.Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Property<glm::vec4>(
            "uvRect", [](const RawImage& r) { return r.uvRect.ToVector(); },
            [](RawImage& r, glm::vec4 v) { r.uvRect = Rect::FromVector(v); });
}

// A 256 wide texture with uvRect.width 0.5 gives 128.
float RawImage::PreferredWidth() const {
    return texture ? static_cast<float>(texture->Width()) * uvRect.width : 0.0f;
}

float RawImage::PreferredHeight() const {
    return texture ? static_cast<float>(texture->Height()) * uvRect.height : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!texture || !rt)
        return;
    // With both anchors at one point the anchor box is empty, so sizeDelta alone is the size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

}  // namespace engine
