/*
 * Gives the concrete groups their shared parts: reading padding, choosing and measuring children,
 * placing a child, and describing the layout's inputs. A group's SetLayout takes its children from
 * LayoutChildren and positions them one axis at a time with SetChildAlongAxis. Signature collects
 * the settings, the group's size and the children's sizes into one list, so comparing two lists
 * shows whether anything relevant changed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Padding in documents: [left, right, top, bottom] or {"left": .., "right": .., ...}.
template <>
struct FieldCodec<RectOffset> : AssignCopy<RectOffset> {
    static void Read(const DocJson& j, RectOffset& out, ReadContext& ctx) {
        // Both arrays must keep the same order, as one index picks the name and its target.
        int* sides[] = {&out.left, &out.right, &out.top, &out.bottom};
        const char* names[] = {"left", "right", "top", "bottom"};
        if (fieldcodec::IsArray(j) && fieldcodec::ArraySize(j) == 4) {
            for (std::size_t i = 0; i < 4; ++i)
                FieldCodec<int>::Read(fieldcodec::ArrayItem(j, i), *sides[i], ctx);
        } else if (fieldcodec::IsObject(j)) {
            // Sides left out of an object become 0 instead of keeping their old value: {"left": 5}
            // gives 5, 0, 0, 0. An array must have all four entries.
            for (std::size_t i = 0; i < 4; ++i) {
                *sides[i] = 0;
                if (const DocJson* side = fieldcodec::Member(j, names[i]))
                    FieldCodec<int>::Read(*side, *sides[i], ctx);
            }
        } else {
            throw FieldError("expected [left, right, top, bottom]");
        }
    }
};

ENGINE_REGISTER_BASE_COMPONENT(LayoutGroup);

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return ComponentIndex::Cast<RectTransform>(GetTransform());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject* go = GetGameObject();
    for (int i = 0; i < go->ChildCount(); ++i) {
        GameObject* c = go->GetChild(i);
        // Tests the child's own active flag, not that of its parents, so the children can be
        // collected while a parent is inactive.
        if (!c->ActiveSelf() || c->IsDestroyMarked())
            continue;
        if (auto* rt = ComponentIndex::Cast<RectTransform>(c->GetTransform());
            rt && !LayoutUtility::IgnoresLayout(*rt))
            out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildSize(const RectTransform& child, int axis, bool controlled) {
    return controlled ? LayoutUtility::GetPreferredSize(child, axis) : child.GetRect().Size()[axis];
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    glm::vec2 lo = child.AnchorMin(), hi = child.AnchorMax();
    // Both anchors meet at the left edge, or at the top edge, which is 1 because y points up. Only
    // this axis is written, so placing the width leaves the height alone.
    lo[axis] = hi[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(lo);
    child.SetAnchorMax(hi);
    glm::vec2 sd = child.SizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    glm::vec2 ap = child.AnchoredPosition();
    // The anchored position locates the pivot, so the pivot's distance from the edge is added.
    // With pivot 0.5, pos 10 and size 100 give x = 60; pos 10 and size 40 give y = -30, negative
    // because down is negative.
    ap[axis] = axis == 0 ? pos + size * child.Pivot().x : -pos - size * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::AppendSettings(std::vector<double>& out) const {
    out.insert(out.end(), {static_cast<double>(padding.left), static_cast<double>(padding.right),
                           static_cast<double>(padding.top), static_cast<double>(padding.bottom),
                           static_cast<double>(childAlignment)});
}

// The children's current and wanted sizes are both listed, so the result differs when either
// changes.
std::vector<double> LayoutGroup::Signature() const {
    std::vector<double> out;
    AppendSettings(out);
    if (const RectTransform* rt = GetRectTransform()) {
        const Rect r = rt->GetRect();
        out.push_back(r.width);
        out.push_back(r.height);
    }
    for (const RectTransform* c : LayoutChildren()) {
        const Rect r = c->GetRect();
        // The instance id makes reordering or swapping children of equal size change the
        // signature, as positions follow sibling order.
        out.insert(
            out.end(),
            {static_cast<double>(c->GetGameObject()->InstanceId()), static_cast<double>(r.width),
             static_cast<double>(r.height), LayoutUtility::GetPreferredSize(*c, 0),
             LayoutUtility::GetPreferredSize(*c, 1), LayoutUtility::GetElementMinSize(*c, 0),
             LayoutUtility::GetElementMinSize(*c, 1), LayoutUtility::GetFlexibleSize(*c, 0),
             LayoutUtility::GetFlexibleSize(*c, 1)});
    }
    return out;
}

}  // namespace engine
