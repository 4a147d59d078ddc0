/*
 * Derives a texture widget's natural size from the texture's size times the shown fraction, or
 * zero without a texture.
 */
#include "engine/RawImage.h"

#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/Sprite.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::Reflect(TypeBuilder<RawImage>& b) {
    b.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

float RawImage::PreferredWidth() const {
    return texture ? static_cast<float>(texture->Width()) * uvRect.z : 0.0f;
}

float RawImage::PreferredHeight() const {
    return texture ? static_cast<float>(texture->Height()) * uvRect.w : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!texture || !rt)
        return;
    // Coinciding anchors add no stretch, so the size delta alone sets the size: 256 wide at
    // uvRect.z 0.5 gives 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

}  // namespace engine
