#pragma once

#include "engine/Engine.h"

namespace engine {

class RectTransform;

// Runs layout groups and size fitters. Each frame, after end-of-frame destruction, every active
// and enabled one whose inputs changed since its last run is run again: a child added, removed,
// activated, deactivated or reordered, a child's size or preferred size, the element's own size
// or one of its settings. A child's own position is not an input, so moving a laid-out child
// by hand holds until the layout is dirty again. Fitters run first (deepest first), then groups
// (outermost first), so the next frame sees the result. A forced rebuild applies at once.
class LayoutRebuilder final : public EngineModule {
public:
    void EndOfFrame() override;

    // Runs every layout group and fitter in the subtree of `rect` now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Makes the layout elements on `rect` dirty, so that they run at the end of this frame.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
