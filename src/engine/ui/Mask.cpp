/*
 * Registers Mask and exposes showMaskGraphic to reflection under that same name.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask);

void Mask::Reflect(TypeBuilder<Mask>& b) {
    b.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
