#pragma once

namespace engine {

class LayoutElement;
class RectTransform;

// The sizes layout uses for a widget, per axis (0 width, 1 height).
//
// Preferred size: an enabled LayoutElement's preferred size when it sets one; else an enabled
// layout group's; else the largest among its enabled graphics with a size metric (text, sprite
// image, raw image); else its current rectangle size. Never below the element's minimum.
// Minimum size: the element's minimum when it sets one, else the preferred size (the engine has
// one size metric per widget). Flexible size: the element's, else 0.
class LayoutUtility {
public:
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // The minimum an enabled element sets on the axis, or -1.
    static float GetElementMinSize(const RectTransform& rect, int axis);
    // Whether an enabled element tells layout groups to leave the widget out.
    static bool IgnoresLayout(const RectTransform& rect);
    // The enabled LayoutElement of the widget, or nullptr.
    static const LayoutElement* ElementOf(const RectTransform& rect);
};

}  // namespace engine
