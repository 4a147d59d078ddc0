#pragma once

#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes that layout reads for its widget. A size below 0 is unset and leaves the
// widget's own metric (see LayoutUtility) in place.
//
//  - minWidth / minHeight: the smallest size a controlling layout group shrinks the widget to
//    when the room is short, and what a MinSize fitter fits to. The preferred size is never
//    below it.
//  - preferredWidth / preferredHeight: the preferred size, in place of the widget's metric.
//  - flexibleWidth / flexibleHeight: the widget's share of the room left over on an axis that a
//    layout group controls, relative to its siblings' shares (force-expand gives every child a
//    share of at least 1).
//  - ignoreLayout: layout groups leave the widget out (they neither place it nor count it).
// Only an enabled element on an active object counts; with several, the first one does.
class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    static void Reflect(TypeBuilder<LayoutElement>& builder);

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    float MinSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }

    // Whether any value changed since the last call (layout notices edits of the fields).
    bool TakeChange();

private:
    float seen_[7] = {};
    bool seenAny_ = false;
};

}  // namespace engine
