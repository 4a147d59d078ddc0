#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class RectTransform;

// Runs layout groups and size fitters. Each frame, after end-of-frame destruction, the active
// and enabled ones whose inputs may have changed are looked at again, and those whose inputs
// did change (their signature: settings, own size, each laid-out child's id, order, size,
// preferred, minimum and flexible size) run: a child added, removed, activated, deactivated or
// reordered, a child's size or preferred size, the element's own size or one of its settings.
// A child's own position is not an input, so moving a laid-out child by hand holds until the
// layout is dirty again. Fitters run first (deepest first), then groups (outermost first); what
// a run changes is seen by the fitters and groups after it in that order in the same frame, and
// by the others in the next. A forced rebuild applies at once.
//
// What may have changed is marked, never searched for: the engine marks an object when its
// children, active state, sibling order or layout components change and when its rectangle's
// size changes; an edit of a graphic's metric fields, a layout element's fields, a group's or
// fitter's settings, or a root canvas's size is noticed by comparing those few values once per
// frame. A mark makes the elements on the object and on its ancestors look again (and, for a
// size change, those below it). An unchanged layout costs those comparisons and nothing else.
class LayoutRebuilder final : public EngineModule {
public:
    LayoutRebuilder();
    ~LayoutRebuilder() override;

    void EndOfFrame() override;

    // Runs every layout group and fitter in the subtree of `rect` now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Makes the layout elements on `rect` dirty, so that they run at the end of this frame.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // Engine hooks. Something layout may read changed on the object (its children, its active
    // state, its components): the elements on it and above it look again.
    static void MarkChanged(GameObject* object);
    // The object's rectangle changed size: as MarkChanged, and the elements below it too.
    static void MarkResized(GameObject* object);
    // Whether a component of this type is read by layout (graphics and layout components).
    static bool IsLayoutInput(const Component& component);

private:
    friend class LayoutRunner;
    void Mark(GameObject* object, std::uint8_t bits);
    void Poll();
    // The elements that the marks since `from` reach, each once per pass.
    void Collect(std::size_t from);
    void CollectOn(GameObject& object);
    void Clear();

    std::vector<Ref<GameObject>> marked_;
    std::vector<Component*> collected_;  // groups and fitters of this pass
    std::vector<std::pair<Ref<Canvas>, glm::vec2>> canvasSizes_;
    std::vector<double> scratch_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
