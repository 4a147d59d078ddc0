#pragma once

#include "engine/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart, in sibling order.
// On each axis a child keeps its own size unless the group controls that size (then it gets
// its preferred size, see LayoutUtility). Force-expand hands out the space left on the main
// axis equally (as size when controlled, as room around the child otherwise) and fills the
// inner size on the cross axis when controlled. What is left over is placed by childAlignment.
// Defaults: nothing controlled, nothing expanded.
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
    int MainAxis() const { return vertical_ ? 1 : 0; }
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    bool vertical_;
};

}  // namespace engine
