/*
 * Resizes a rectangle to the minimum or preferred size that LayoutUtility reports for it, one axis
 * at a time. SetLayout does the writing; Signature only reads, packing the fit modes and the
 * measured sizes into a list of numbers that can be compared with an earlier one.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

RectTransform* ContentSizeFitter::GetRectTransform() const {
    return ComponentIndex::Cast<RectTransform>(GetTransform());
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    // Index 0 is horizontal and 1 vertical, the numbering that both LayoutUtility and the cast to
    // RectTransform::Axis rely on.
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained)
            continue;
        // The vertical size is measured after the width has been applied, so a height that depends
        // on width sees the fitted one.
        const float size = modes[axis] == FitMode::MinSize
                               ? LayoutUtility::GetMinSize(*rt, axis)
                               : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

std::vector<double> ContentSizeFitter::Signature() const {
    std::vector<double> out{static_cast<double>(horizontalFit), static_cast<double>(verticalFit)};
    // Without a RectTransform the signature holds only the two modes, otherwise eight numbers.
    if (const RectTransform* rt = GetRectTransform()) {
        const Rect r = rt->GetRect();
        out.insert(out.end(), {r.width, r.height, LayoutUtility::GetPreferredSize(*rt, 0),
                               LayoutUtility::GetPreferredSize(*rt, 1),
                               LayoutUtility::GetElementMinSize(*rt, 0),
                               LayoutUtility::GetElementMinSize(*rt, 1)});
    }
    return out;
}

}  // namespace engine
