/*
 * Measures and places children in one line, with separate rules for the main and the cross axis.
 * SetLayout handles width and then height. On the main axis it collects the children's sizes, lets
 * Grow or Shrink change them in place when the group controls that axis, and then walks a running
 * position through SetChildAlongAxis. On the cross axis it sizes and aligns each child by itself.
 * PreferredSize adds up child sizes by the same ChildSize rule but moves nothing.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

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

// The base values go in first and the order stays fixed, since signatures are compared as plain
// lists of numbers. Flags become 1 or 0, so toggling one makes the layout dirty.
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
        // The count is unsigned, so without this check an empty group would wrap 0 - 1 to a huge
        // spacing. Three children of 50 with spacing 10 and padding 20 give 20 + 150 + 20 = 190.
        if (!children.empty())
            total += spacing * static_cast<float>(children.size() - 1);
        return total;
    }
    // Across the line the children overlap in extent, so the largest one decides and spacing plays
    // no part.
    float widest = 0.0f;
    for (const RectTransform* c : children)
        widest = std::max(widest, ChildSize(*c, axis, Controls(axis)));
    return total + widest;
}

float HorizontalOrVerticalLayoutGroup::Grow(const std::vector<RectTransform*>& children, int axis,
                                            float room, std::vector<float>& sizes) const {
    // The room is shared by flexible size; force-expand gives every child a share of at least 1.
    std::vector<float> shares;
    float sum = 0.0f;
    for (const RectTransform* c : children) {
        float share = LayoutUtility::GetFlexibleSize(*c, axis);
        if (Expands(axis))
            share = std::max(share, 1.0f);
        shares.push_back(share);
        sum += share;
    }
    // With no shares the sizes stay as they are and the caller's total too, so the unused room
    // goes to childAlignment. This also keeps the division below from dividing by zero.
    if (sum <= 0.0f)
        return 0.0f;
    // Room 90 with shares 1 and 2 adds 30 and 60.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] += room * shares[i] / sum;
    return room;
}

float HorizontalOrVerticalLayoutGroup::Shrink(const std::vector<RectTransform*>& children, int axis,
                                              float shortBy, std::vector<float>& sizes) const {
    // Short of room: every child gives up the same fraction of the way from its preferred size
    // to its minimum, no further than the minimums.
    std::vector<float> mins;
    float slack = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Capping the minimum at the current size keeps each child's slack at 0 or more, so
        // shrinking can't enlarge a child.
        mins.push_back(std::min(sizes[i], LayoutUtility::GetMinSize(*children[i], axis)));
        slack += sizes[i] - mins.back();
    }
    if (slack <= 0.0f)
        return 0.0f;
    // Sizes 100 and 60 with minimums 40 and 40 have a slack of 80. Short by 40, t is 0.5 and they
    // become 70 and 50. The cap at 1 stops at the minimums, even if the children then still
    // overflow.
    const float t = std::min(1.0f, shortBy / slack);
    float taken = 0.0f;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const float give = (sizes[i] - mins[i]) * t;
        sizes[i] -= give;
        taken += give;
    }
    // Negative, so that the caller can add the result of Grow or Shrink to its total alike.
    return -taken;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* self = GetRectTransform();
    if (!self)
        return;
    const auto children = LayoutChildren();
    const Rect rect = self->GetRect();
    // Width comes first, so a child whose height depends on its width is measured for height after
    // the new width is set.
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
            if (control && !children.empty()) {
                if (left > 0)
                    total += Grow(children, axis, left, sizes);
                else if (left < 0)
                    total += Shrink(children, axis, -left, sizes);
            } else if (Expands(axis) && left > 0 && !children.empty()) {
                // Each child gets an equal slot extension and is aligned within it. With inner
                // 300, no spacing, two children of 50 and centre alignment, the extra is 100 and
                // the children start at 50 and 200, before padding. Setting total to inner keeps
                // the block from being shifted a second time below.
                slotExtra = left / static_cast<float>(children.size());
                total = inner;
            }
            // When the children overflow, inner - total is negative: alignment 0 lets them run
            // past the end, 0.5 past both sides equally.
            float pos = PaddingStart(axis) + (inner - total) * align;
            for (std::size_t i = 0; i < children.size(); ++i) {
                SetChildAlongAxis(*children[i], axis, pos + slotExtra * align, sizes[i]);
                pos += sizes[i] + slotExtra + spacing;
            }
        } else {
            for (RectTransform* c : children) {
                const bool fill =
                    control && (Expands(axis) || LayoutUtility::GetFlexibleSize(*c, axis) > 0);
                // A child with minimum 100 in an inner size of 80 stays 100, and centring then
                // starts it 10 before the padded edge.
                const float size = fill
                                       ? std::max(inner, LayoutUtility::GetElementMinSize(*c, axis))
                                       : ChildSize(*c, axis, control);
                SetChildAlongAxis(*c, axis, PaddingStart(axis) + (inner - size) * align, size);
            }
        }
    }
}

}  // namespace engine
