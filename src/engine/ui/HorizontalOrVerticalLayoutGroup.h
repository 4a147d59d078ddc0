#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart, in sibling order.
// On each axis a child keeps its own size unless the group controls that size (then it gets
// its preferred size, see LayoutUtility). On a controlled main axis the space left over goes to
// the children by flexible size (force-expand gives each a share of at least 1), and when the
// space is short every child shrinks the same fraction of the way to its minimum size. On an
// uncontrolled main axis force-expand hands out the space left equally as room around the
// children. On a controlled cross axis force-expand (or a flexible size) fills the inner size,
// never below the child's minimum. What is left over is placed by childAlignment. Defaults:
// nothing controlled, nothing expanded.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup)
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& builder);

    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    float PreferredSize(int axis) const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void AppendSettings(std::vector<double>& out) const override;

private:
    // Hands `room` out to the sizes; returns how much of it was used.
    float Grow(const std::vector<RectTransform*>& children, int axis, float room,
               std::vector<float>& sizes) const;
    // Takes up to `shortBy` off the sizes, toward the minimums; returns the change (<= 0).
    float Shrink(const std::vector<RectTransform*>& children, int axis, float shortBy,
                 std::vector<float>& sizes) const;
    int MainAxis() const { return vertical_ ? 1 : 0; }
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    bool vertical_;
};

}  // namespace engine
