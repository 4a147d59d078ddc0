#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

// Base of the interactive widgets. A selectable reacts to the pointer only while it is
// interactable, its enabled canvas groups allow interaction, and it is active and enabled;
// its graphics absorb pointer hits either way.
class Selectable : public Component {
    ENGINE_COMPONENT(Selectable)
public:
    static void Reflect(TypeBuilder<Selectable>& builder);

    bool interactable = true;
    // The graphic that shows the widget's state (a renderer would tint it).
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
};

}  // namespace engine
