/*
 * Resizes an icon's rectangle to its sprite's proportions, from the height it already has or from
 * a given longer side, and turns an amount into a fraction. The sprite must be set before fitting,
 * since its size is read at the call.
 */
#include "events/RewardIcon.h"

#include <algorithm>

#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RewardIcon::FitToHeight(engine::Image& image) {
    const engine::Sprite* sprite = image.sprite.get();
    engine::RectTransform* rect = image.GetRectTransform();
    if (!sprite || !rect || sprite->Width() <= 0 || sprite->Height() <= 0)
        return;
    // A 200 x 100 sprite in a rectangle 60 high gets the width 200 * 60 / 100 = 120.
    const float height = rect->GetRect().height;
    rect->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal,
        static_cast<float>(sprite->Width()) * height / static_cast<float>(sprite->Height()));
}

void RewardIcon::FitLongerSide(engine::Image& image, float side) {
    const engine::Sprite* sprite = image.sprite.get();
    engine::RectTransform* rect = image.GetRectTransform();
    if (!sprite || !rect || sprite->Width() <= 0 || sprite->Height() <= 0)
        return;
    const auto width = static_cast<float>(sprite->Width());
    const auto height = static_cast<float>(sprite->Height());
    using Axis = engine::RectTransform::Axis;
    // With `side` 100, a 300 x 150 sprite becomes 100 x 50.
    if (width > height) {
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, side);
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, height * side / width);
    } else {
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width * side / height);
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, side);
    }
}

float RewardIcon::Fraction(int value, int full) {
    if (full <= 0)
        return 1.0f;
    // Converted before dividing, so 3 of 4 gives 0.75 and not 0; 5 of 4 is held at 1.
    return std::clamp(static_cast<float>(value) / static_cast<float>(full), 0.0f, 1.0f);
}
