#pragma once

namespace engine {

class RectTransform;

// The preferred size layout uses for a widget, per axis (0 width, 1 height): an enabled layout
// group's when it has one; else the largest among its enabled graphics with a size metric (text,
// sprite image, raw image); else its current rectangle size.
class LayoutUtility {
public:
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

}  // namespace engine
