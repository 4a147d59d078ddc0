#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings shared by a widget subtree: alpha, whether its selectables are interactable, whether
// its graphics catch the pointer. Groups multiply down the hierarchy until a group that
// ignores its parents. A disabled group has no effect.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    static void Reflect(TypeBuilder<CanvasGroup>& builder);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the groups on `object` and its ancestors.
    static bool AllowsRaycasts(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static float CombinedAlpha(const GameObject* object);
};

}  // namespace engine
