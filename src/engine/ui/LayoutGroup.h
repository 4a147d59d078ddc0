#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Padding inside a layout rectangle, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups: places the active children (RectTransforms not marked for
// destruction, without a LayoutElement that ignores layout) inside its rectangle less the
// padding, aligned by childAlignment. A placed child
// gets its anchors at the parent's top-left corner (its pivot stays). Layout runs when dirty,
// once per frame after end-of-frame destruction (see LayoutRebuilder), or when forced.
class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup)
public:
    static void Reflect(TypeBuilder<LayoutGroup>& builder);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this group wants on the axis (0 width, 1 height), padding included.
    virtual float PreferredSize(int axis) const = 0;
    // Places the children now.
    virtual void SetLayout() = 0;

    // The children that take part: active, not marked for destruction, with a RectTransform.
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* GetRectTransform() const;

    // What the layout depends on; the layout is dirty when this changed since the last layout.
    std::vector<double> Signature() const;

protected:
    void OnEnable() override { laidOut_ = false; }
    // The group's own settings for the signature.
    virtual void AppendSettings(std::vector<double>& out) const;
    // The size of a child on an axis: its preferred size when controlled, else its current size.
    static float ChildSize(const RectTransform& child, int axis, bool controlled);
    // Places a child on one axis: `pos` from the parent's left (axis 0) or top (axis 1) edge.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    // Alignment fraction on the axis: 0 left/top .. 1 right/bottom.
    float AlignmentOnAxis(int axis) const;
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float PaddingTotal(int axis) const {
        return static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    }

private:
    friend class LayoutRunner;
    friend class LayoutRebuilder;
    std::vector<double> signature_;
    std::vector<double> settings_;  // what AppendSettings gave at the last look
    bool laidOut_ = false;
};

}  // namespace engine
