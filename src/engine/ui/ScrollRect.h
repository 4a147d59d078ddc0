#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: drags move `content` inside `viewport` (none: the scroll rect's own
// rectangle) on the enabled axes. The content should be a child of the viewport (or of a
// rectangle aligned and scaled with it).
//
// Normalised position per axis: 0 at the left / bottom end, 1 at the right / top end; content
// no larger than the viewport on an axis rests at its start (top, left) and reads 1 vertically
// and 0 horizontally. Elastic movement: dragged past an end, the content follows by a
// rubber-band amount (1 - 1 / (1 + 0.55 d / v)) v for d units past the end in a viewport of
// size v, so the normalised position leaves 0..1; after the release it springs back with a
// critically damped spring of time `elasticity`. Clamped movement stops at the ends;
// Unrestricted does not stop. With inertia the content glides on after a release, slowing by
// decelerationRate per second. Motion runs on real (unscaled) time in LateUpdate.
// onValueChanged fires once in each frame in which the content moved or the content or
// viewport bounds changed, with the normalised position.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    static void Reflect(TypeBuilder<ScrollRect>& builder);

    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<glm::vec2> onValueChanged;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

    const glm::vec2& Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // The move that brings the content, moved by `delta`, back within the viewport.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetNormalizedOnAxis(float value, int axis);
    void SetContentAnchoredPosition(glm::vec2 position);
    bool ScreenToViewLocal(glm::vec2 screen, glm::vec2& local) const;
    void UpdatePrevious();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    Bounds prevView_{}, prevContent_{};
    glm::vec2 prevPosition_{0.0f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
