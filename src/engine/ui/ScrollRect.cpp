/*
 * Turns drags into movement of the content, then carries that movement on after the release. The
 * drag handlers place the content from the positions stored at the press. LateUpdate springs or
 * glides it while no drag is on, samples the velocity while one is, and reports changes last. Both
 * paths measure in the view's local space through ViewBounds and ContentBounds and correct
 * overshoot with CalculateOffset. `velocity_` passes the speed from drag to glide, and the `prev`
 * fields serve both the speed sample and the change test.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {

// Displacement shown for `over` units past an end in a view of size `view`.
float RubberDelta(float over, float view) {
    // A view without size would divide by zero below.
    if (view <= 0)
        return 0.0f;
    // Grows with `over` but stays under `view`: 100 units past the end of a 200 unit view gives (1
    // - 1 / 1.275) * 200, about 43.
    const float d = (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view;
    return over < 0 ? -d : d;
}

// A critically damped approach of `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target; resting there stops the spring from swinging back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = ViewRect();
    if (!v)
        return {};
    const Rect r = v->GetRect();
    return {r.Min(), r.Max()};
}

// The content's corners are taken to world space and then into the view's local space, so the box
// can be compared directly with ViewBounds. A rotated content gives the upright box around its
// corners.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v)
        return {};
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::vec2(v->InverseTransformPoint(corners[i]));
        b.min = i == 0 ? p : glm::min(b.min, p);
        b.max = i == 0 ? p : glm::max(b.max, p);
    }
    return b;
}

// `delta` is a change of anchored position added straight to view-space bounds, which is why the
// two rectangles must share axes and scale. On x, with a view of 0..100 and content of -20..280, a
// delta of 50 gives 30..330 and an offset of -30. Disabled axes give 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content)
        return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    const bool enabled[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a])
            continue;
        if (c.Size()[a] <= view.Size()[a]) {
            // Short content rests at its start: the left edge, the top edge.
            offset[a] = a == 0 ? view.min.x - c.min.x : view.max.y - c.max.y;
        } else if (c.min[a] > view.min[a]) {
            // Content longer than the view can leave a gap at one end only, so the two tests
            // exclude each other.
            offset[a] = view.min[a] - c.min[a];
        } else if (c.max[a] < view.max[a]) {
            offset[a] = view.max[a] - c.max[a];
        }
    }
    return offset;
}

// With a view of 0..100 and content of -50..250, the room is 200 and the result 50 / 200 = 0.25.
glm::vec2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    glm::vec2 n;
    for (int a = 0; a < 2; ++a) {
        const float room = c.Size()[a] - view.Size()[a];
        if (room <= 0.0f)
            n[a] = a == 1 ? 1.0f : 0.0f;
        else
            n[a] = (view.min[a] - c.min[a]) / room;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
}

// The inverse of NormalizedPosition: 0.25 with 200 units of room puts the content's lower edge 50
// below the view's. The value is not clamped and the axis flags are not consulted, so code can
// also place an axis that users cannot drag. LateUpdate sends the event later.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds();
    const float room = cb.Size()[axis] - view.Size()[axis];
    if (room <= 0.0f)
        return;
    const float desiredMin = view.min[axis] - value * room;
    glm::vec2 pos = c->AnchoredPosition();
    pos[axis] += desiredMin - cb.min[axis];
    c->SetAnchoredPosition(pos);
    // Otherwise a glide still running would carry the content away from the place just set.
    velocity_[axis] = 0.0f;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current)
        c->SetAnchoredPosition(position);
}

// With no canvas above, a null camera makes the point count as an overlay one. False also covers a
// missing view rectangle.
bool ScrollRect::ScreenToViewLocal(glm::vec2 screen, glm::vec2& local) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), screen, canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content)
        return;
    // Measured from the press position, so pointer travel before the drag began is made up by the
    // first OnDrag. A miss leaves the state untouched, and the OnDrag calls that follow do
    // nothing.
    if (!ScreenToViewLocal(e.pressPosition, pointerStart_))
        return;
    contentStart_ = content->AnchoredPosition();
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled() || !content)
        return;
    glm::vec2 local;
    if (!ScreenToViewLocal(e.position, local))
        return;
    // Worked out from the stored start each time, not added to the last position, so clamping and
    // rubber banding do not pile up over a drag.
    glm::vec2 pos = contentStart_ + (local - pointerStart_);
    const glm::vec2 offset = CalculateOffset(pos - content->AnchoredPosition());
    // This puts the content exactly at the end, which is already the answer for Clamped. The
    // offset points back inside, so subtracting its rubber delta moves the content out again: 100
    // past the end of a 200 unit view shows as about 43.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 view = ViewBounds().Size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f)
                pos[a] -= RubberDelta(offset[a], view[a]);
    }
    SetContentAnchoredPosition(pos);
}

// The velocity is kept, since LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

// Takes a fresh baseline, so the first LateUpdate does not report a change against stale bounds.
void ScrollRect::OnEnable() {
    UpdatePrevious();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::UpdatePrevious() {
    prevView_ = ViewBounds();
    prevContent_ = ContentBounds();
    prevPosition_ = content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const float dt = Time::UnscaledDeltaTime();
    // With dt at 0 nothing moves, but the change test at the end still runs.
    if (!dragging_ && dt > 0.0f) {
        const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
        if (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) {
            glm::vec2 pos = c->AnchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                    float speed = velocity_[a];
                    // The spring starts from the current glide speed, so a fling past the end
                    // slows and returns without a jolt.
                    pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                    // Close enough: rest exactly at the end.
                    if (std::fabs(c->AnchoredPosition()[a] + offset[a] - pos[a]) < 0.01f) {
                        pos[a] = c->AnchoredPosition()[a] + offset[a];
                        speed = 0.0f;
                    }
                    velocity_[a] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 is 135 after one second, however many frames that
                    // took.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[a]) < 1.0f)
                        velocity_[a] = 0.0f;
                    pos[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0.0f;
                }
            }
            // Tests the position about to be set, not the current one, so a glide stops at the end
            // within the same frame.
            if (movementType == MovementType::Clamped)
                pos += CalculateOffset(pos - c->AnchoredPosition());
            SetContentAnchoredPosition(pos);
        }
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 now = (c->AnchoredPosition() - prevPosition_) / dt;
        // Blends in a share of the new speed to even out jerky input: at dt 0.02 it is 0.2, and
        // from 0.1 up the sample replaces the old value. It needs `prevPosition_` from the last
        // frame, so it must come before UpdatePrevious.
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10.0f));
    }
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds();
    if (view != prevView_ || cb != prevContent_ || c->AnchoredPosition() != prevPosition_) {
        // Stored before the event, so a handler that moves the content is noticed as a new change
        // next frame.
        UpdatePrevious();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace engine
