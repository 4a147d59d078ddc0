#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite widget. In documents the image type is the field "imageType" ("type" names the
// component). Filled images show fillAmount (0..1, clamped) of the sprite along the fill
// method; the preferred size is the sprite's pixel size (0 without a sprite).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    static void Reflect(TypeBuilder<Image>& builder);

    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount);

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    bool HasPreferredSize() const override { return sprite != nullptr; }
    // Collapses the anchors to anchorMin and sizes the rectangle to the sprite's pixel size.
    void SetNativeSize() override;

    bool TakeMetricChange() override;

private:
    float fillAmount_ = 1.0f;
    const Sprite* seenSprite_ = nullptr;
    bool seenAny_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, Simple, Sliced, Tiled, Filled);
ENGINE_ENUM_NAMES(engine::Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
