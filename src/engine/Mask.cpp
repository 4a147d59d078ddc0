/*
 * Registers showMaskGraphic as the mask's one reflected field.
 */
#include "engine/Mask.h"

#include "engine/Reflection.h"

namespace engine {

void Mask::Reflect(TypeBuilder<Mask>& b) {
    b.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
