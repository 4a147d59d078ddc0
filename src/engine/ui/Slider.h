#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue. The value is always clamped to the range (and rounded
// half away from zero with wholeNumbers); changing the range or wholeNumbers re-clamps it.
// onValueChanged fires only when the stored value changes, never for the without-notify form.
// A press or drag on the slider (when interactable) sets the value from the pointer's place
// along the handle's parent rectangle (or the fill's parent, or the slider's own rectangle).
// The fill rectangle's anchors and the handle's anchors follow the normalised value.
class Slider : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    static void Reflect(TypeBuilder<Slider>& builder);

    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 across the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
