/*
 * Measures and places the children of a row or column. PreferredSize adds the children up along
 * the main axis and takes the largest across it; SetLayout uses the same child sizes, then shares
 * out or aligns the room left. Both work per axis, 0 for x and 1 for y.
 */
#include "engine/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Reflection.h"

namespace engine {

ENGINE_REGISTER_BASE_COMPONENT(HorizontalOrVerticalLayoutGroup);

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& b) {
    b.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// The base's values come first, then the spacing, then the flags as 1 or 0 so that they fit a list
// of doubles.
void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& out) const {
    LayoutGroup::AppendSettings(out);
    out.insert(out.end(), {static_cast<double>(spacing), childControlWidth ? 1.0 : 0.0,
                           childControlHeight ? 1.0 : 0.0, childForceExpandWidth ? 1.0 : 0.0,
                           childForceExpandHeight ? 1.0 : 0.0});
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const auto children = LayoutChildren();
    float total = PaddingTotal(axis);
    if (axis == MainAxis()) {
        for (const RectTransform* c : children)
            total += ChildSize(*c, axis, Controls(axis));
        // Spacing lies only between children. The empty check also keeps size() - 1 from wrapping
        // around.
        if (!children.empty())
            total += spacing * static_cast<float>(children.size() - 1);
        return total;
    }
    float widest = 0.0f;
    for (const RectTransform* c : children)
        widest = std::max(widest, ChildSize(*c, axis, Controls(axis)));
    return total + widest;
}

// Does nothing without a rect transform.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* self = GetRectTransform();
    if (!self)
        return;
    const auto children = LayoutChildren();
    const Rect rect = self->GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float inner = rect.Size()[axis] - PaddingTotal(axis);
        const float align = AlignmentOnAxis(axis);
        const bool control = Controls(axis);
        if (axis == MainAxis()) {
            std::vector<float> sizes;
            float total = 0.0f;
            for (const RectTransform* c : children) {
                sizes.push_back(ChildSize(*c, axis, control));
                total += sizes.back();
            }
            if (!children.empty())
                total += spacing * static_cast<float>(children.size() - 1);
            float slotExtra = 0.0f;
            const float left = inner - total;
            // With inner 100, two children of 20 and spacing 10, total is 50 and each gets 25.
            // Controlled children grow to 45; otherwise the 25 becomes room around each child.
            // Children that already overflow are not shrunk.
            if (Expands(axis) && left > 0 && !children.empty()) {
                const float each = left / static_cast<float>(children.size());
                if (control)
                    for (float& s : sizes)
                        s += each;
                else
                    slotExtra = each;
                // The spare room is now handed out, so the alignment below must not shift the
                // whole row as well.
                total = inner;
            }
            // When the children overflow, inner - total is negative, so an align of 0.5 spills
            // equally over both ends.
            float pos = PaddingStart(axis) + (inner - total) * align;
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Continuing the uncontrolled case with align 0.5 and no padding, the children
                // start at 12.5 and 67.5.
                SetChildAlongAxis(*children[i], axis, pos + slotExtra * align, sizes[i]);
                pos += sizes[i] + slotExtra + spacing;
            }
        } else {
            for (RectTransform* c : children) {
                const float size =
                    (control && Expands(axis)) ? inner : ChildSize(*c, axis, control);
                SetChildAlongAxis(*c, axis, PaddingStart(axis) + (inner - size) * align, size);
            }
        }
    }
}

}  // namespace engine
