#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_BASE_COMPONENT(Selectable);

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

// Taking the press is the point: the widget's own reaction comes with the click (or, for a
// slider, with the press itself).
void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {}

}  // namespace engine
