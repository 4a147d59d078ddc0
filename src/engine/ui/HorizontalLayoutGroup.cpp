/*
 * Registers the row group, which adds no layout of its own and reflects its base's fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
