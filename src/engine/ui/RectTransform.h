#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;

// The transform of a widget: a rectangle placed inside its parent's rectangle.
//
// The anchors (fractions of the parent rectangle, min and max per axis) span a reference box in
// the parent; the rectangle's size is that box's size plus sizeDelta; the pivot (a fraction of
// the rectangle) sits at the box's pivot point plus anchoredPosition. The anchored position is
// what the object keeps: reparenting or resizing the parent moves the local position so that
// the anchored position stays. A root widget with a Canvas takes the canvas's rectangle (the
// canvas drives its size, position and scale); any other root takes an empty parent at the
// origin.
//
// The local position is derived from the anchored position, anchors, pivot and the parent's
// rectangle. Every read of the pose (local or world, this object's or a descendant's) brings it
// up to date first, so what was set is what is read, in the same frame.
class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    static void Reflect(TypeBuilder<RectTransform>& builder);

    RectTransform() {
        derivesPose_ = true;
        NoteRectChange();
    }

    enum class Axis { Horizontal = 0, Vertical = 1 };

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    const glm::vec2& Pivot() const { return pivot_; }
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    // Keeps the anchored position (the rectangle moves around the new pivot).
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Sets the rectangle's size on one axis, keeping the anchors (sizeDelta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local position (the pivot in the parent's space); also updates the anchored position.
    void SetLocalPosition(const glm::vec3& p) override;

    // The rectangle in this object's own space (the pivot at the origin).
    Rect GetRect() const;
    // The rectangle of the parent, in the parent's space (see the class comment for roots).
    Rect ParentRect() const;
    // The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(glm::vec3 corners[4]);

    // The parent's RectTransform, or nullptr.
    RectTransform* ParentRectTransform() const;
    // Brings the local position of this object and its ancestors in line with their anchored
    // positions and parents. Reads do this on their own; this settles a widget ahead of them.
    void Sync() { SyncChain(); }
    // Sync for every widget of the loaded scenes (parents first).
    // Root canvases follow the screen and their cameras every time; the other widgets only
    // after some widget changed.
    static void SyncAll();
    // Something that widgets derive their place from changed (a rect value, a parent, an
    // activation): the next SyncAll looks at every widget.
    static void NoteRectChange() { ++rectEpoch_; }

protected:
    void RefreshDerivedPose() const override;

private:
    // The point of the parent's space that anchoredPosition is measured from.
    glm::vec2 AnchorReference(const Rect& parent) const;
    // The rectangle in this object's own space, inside a parent rectangle `parent`.
    Rect RectWithin(const Rect& parent) const;
    // The same, for a widget that `driving` drives (null: none), as the caller already knows.
    Rect RectWithin(const Rect& parent, const Canvas* driving) const;
    // Syncs the unbroken run of widget ancestors, then this one; returns this rectangle.
    Rect SyncChain();
    // `driving`: the canvas that drives this widget (null: none), as DrivingCanvas finds it.
    void SyncSelf(const Rect& parentRect, Canvas* driving);
    // GetRect as worked out once per SyncAll pass (valid only inside that pass).
    Rect PassRect() const;
    void MarkUnsynced() {
        synced_ = false;
        NoteRectChange();
    }

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    // What the local position was last derived from.
    bool synced_ = false;
    std::uint64_t syncedParentId_ = 0;
    Rect syncedParentRect_{};
    mutable std::uint64_t rectPass_ = 0;
    mutable Rect passRect_{};
    inline static std::uint64_t rectEpoch_ = 1;
    inline static std::uint64_t syncedEpoch_ = 0;
};

}  // namespace engine
