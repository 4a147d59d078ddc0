/*
 * Exposes the fields shared by drawn widgets to reflection and looks up the rectangle and canvas a
 * graphic belongs to.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_BASE_COMPONENT(Graphic);

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

// The result can be null, so callers test it before use, as the ray cast does.
RectTransform* Graphic::GetRectTransform() const {
    return ComponentIndex::Cast<RectTransform>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

}  // namespace engine
