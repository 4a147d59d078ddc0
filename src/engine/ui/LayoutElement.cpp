/*
 * Reflects the size overrides and detects edits by comparing them with a stored snapshot, since
 * the fields are public and have no setters to report a change.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& b) {
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

bool LayoutElement::TakeChange() {
    const float now[7] = {ignoreLayout ? 1.0f : 0.0f,
                          minWidth,
                          minHeight,
                          preferredWidth,
                          preferredHeight,
                          flexibleWidth,
                          flexibleHeight};
    // The comparison must come before the copy below, which overwrites the old values. The first
    // call reports a change even if every field still has its default; a second call without edits
    // returns false.
    const bool changed = !seenAny_ || !std::equal(std::begin(now), std::end(now), seen_);
    std::copy(std::begin(now), std::end(now), seen_);
    seenAny_ = true;
    return changed;
}

}  // namespace engine
