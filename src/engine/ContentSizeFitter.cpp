/*
 * Fits an object's rectangle to the preferred size of its layout. SetLayout writes the size on the
 * axes that are not unconstrained, while Signature only reads the values that the fitting
 * involves.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/LayoutUtility.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

RectTransform* ContentSizeFitter::GetRectTransform() const {
    // Null when the object has a plain transform; SetLayout and Signature both check for that.
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                      LayoutUtility::GetPreferredSize(*rt, 0));
    // The height is asked for after the width is set, so a preferred height that depends on width
    // sees the new one.
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      LayoutUtility::GetPreferredSize(*rt, 1));
}

// Two fit modes, then the current and preferred width and height: six numbers, or two without a
// rectangle. Comparing two such lists shows whether any of these changed.
std::vector<double> ContentSizeFitter::Signature() const {
    std::vector<double> out{static_cast<double>(horizontalFit), static_cast<double>(verticalFit)};
    if (const RectTransform* rt = GetRectTransform()) {
        const Rect r = rt->GetRect();
        out.insert(out.end(), {r.width, r.height, LayoutUtility::GetPreferredSize(*rt, 0),
                               LayoutUtility::GetPreferredSize(*rt, 1)});
    }
    return out;
}

}  // namespace engine
