/*
 * Registers the graphic's reflected fields and finds the rect transform and canvas it belongs to,
 * searching at each call instead of caching.
 */
#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"

namespace engine {

ENGINE_REGISTER_BASE_COMPONENT(Graphic);

// Each string is the name its field is registered under.
void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

RectTransform* Graphic::GetRectTransform() const {
    return ComponentIndex::Cast<RectTransform>(GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

}  // namespace engine
