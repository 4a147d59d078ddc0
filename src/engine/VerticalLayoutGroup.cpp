/*
 * Exposes the inherited layout fields to reflection and adds none of its own.
 */
#include "engine/VerticalLayoutGroup.h"

#include "engine/Reflection.h"

namespace engine {

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
