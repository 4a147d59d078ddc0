/*
 * Combines the settings of the enabled groups on an object and its ancestors into one answer for
 * pointer hits, interaction or opacity. The three queries share one upward walk, each with its own
 * visitor. Without an enabled group the answers are true, true and 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from `object` upward, stopping after one that ignores its parents
// or when the visitor returns false.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled())
                continue;
            if (!visit(*g))
                return;
            // Only noted here, so the other groups on the same object still count before the climb
            // ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Returning false ends the walk, so a group higher up cannot overwrite a refusal.
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.8 gives 0.4.
        a *= g.alpha;
        return true;
    });
    return a;
}

}  // namespace engine
