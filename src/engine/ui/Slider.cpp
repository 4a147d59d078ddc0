/*
 * Keeps a value within a range and ties it to the pointer and to the anchors of two rectangles.
 * Pointer input becomes a fraction in UpdateFromPointer, then a value in SetNormalizedValue, and
 * ends in Set, which clamps, stores, redraws and notifies in that order. UpdateVisuals goes the
 * other way, from value to fraction to anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

// The "value" setter clamps against the range held at that moment, without moving the rectangles
// or firing the event; OnEnable places them.
void Slider::Reflect(TypeBuilder<Slider>& b) {
    b.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Property<float>(
            "value", [](const Slider& s) { return s.value_; },
            [](Slider& s, float v) { s.value_ = s.ClampValue(v); });
}

float Slider::ClampValue(float v) const {
    // NaN would pass through std::clamp, since its comparisons are all false.
    if (std::isnan(v))
        v = minValue_;
    // std::clamp needs its bounds in order, and minValue may be above maxValue.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_)
        v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float c = ClampValue(v);
    if (c == value_)
        return;
    value_ = c;
    // The rectangles move first, so handlers see them in step with the value.
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value stays the same, yet its fraction has changed: 5 in 0..10 is
    // 0.5, but in 5..10 it is 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_)
        return 0.0f;
    // Also holds for a range that runs downward: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

// The fill stretches from the starting end, while the handle's two anchors meet at one point on
// the axis and keep their place across it. With a fraction of 0.3 and a reversed direction, the
// fill spans 0.7..1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    // The handle's anchors are fractions of its parent, so measuring there brings it to the
    // pointer.
    RectTransform* area = nullptr;
    if (handleRect)
        area = handleRect->ParentRectTransform();
    if (!area && fillRect)
        area = fillRect->ParentRectTransform();
    if (!area)
        area = dynamic_cast<RectTransform*>(GetTransform());
    if (!area)
        return;
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            area, e.position, canvas ? canvas->EventCamera() : nullptr, local))
        return;
    const Rect r = area->GetRect();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float size = r.Size()[axis];
    if (size <= 0)
        return;
    // With an area of -100..100, a local 50 gives 0.75, or 0.25 when reversed. Points beyond
    // either end count as that end.
    float n = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    UpdateFromPointer(e);
}

}  // namespace engine
