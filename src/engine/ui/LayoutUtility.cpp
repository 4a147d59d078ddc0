/*
 * Answers what size layout uses for a widget by layering an optional LayoutElement over the
 * widget's own metric. ElementOf supplies the first enabled element, where a negative size means
 * unset, and Metric is consulted when the preferred size is unset. The getters keep no state, so
 * each call looks through the components afresh.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const LayoutElement* LayoutUtility::ElementOf(const RectTransform& rect) {
    for (const auto& c : rect.GetGameObject()->Components())
        if (const auto* e = ComponentIndex::Cast<const LayoutElement>(c.get()); e && e->Enabled())
            return e;
    return nullptr;
}

namespace {

// The widget's own metric, before any element.
float Metric(const RectTransform& rect, int axis) {
    const GameObject* go = rect.GetGameObject();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->Enabled())
            return g->PreferredSize(axis);
    // Kept apart from best, so a graphic whose preferred size is 0 yields 0 instead of the
    // rectangle's size.
    bool any = false;
    float best = 0.0f;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->Enabled() || !g->HasPreferredSize())
            continue;
        any = true;
        best = std::max(best, axis == 0 ? g->PreferredWidth() : g->PreferredHeight());
    }
    return any ? best : rect.GetRect().Size()[axis];
}

}  // namespace

float LayoutUtility::GetElementMinSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->MinSize(axis) >= 0.0f ? e->MinSize(axis) : -1.0f;
}

// With preferred 80 and minimum 120 the result is 120; with neither set, a Metric of 50 gives 50.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    const float preferred =
        e && e->PreferredSize(axis) >= 0.0f ? e->PreferredSize(axis) : Metric(rect, axis);
    return e && e->MinSize(axis) >= 0.0f ? std::max(preferred, e->MinSize(axis)) : preferred;
}

// Falls back only when the element sets no minimum; a minimum of 0 counts as set and is returned.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    const float min = GetElementMinSize(rect, axis);
    return min >= 0.0f ? min : GetPreferredSize(rect, axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->FlexibleSize(axis) >= 0.0f ? e->FlexibleSize(axis) : 0.0f;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

}  // namespace engine
