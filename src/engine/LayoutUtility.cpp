/*
 * Picks a widget's preferred size. The first enabled layout group answers alone, so graphics
 * beside it are not asked.
 */
#include "engine/LayoutUtility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace engine {

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const GameObject* go = rect.GetGameObject();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->Enabled())
            return g->PreferredSize(axis);
    // Tells a graphic that prefers size 0 from having no measurable graphic, which falls back to
    // the current rectangle.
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

}  // namespace engine
