/*
 * Registers the component and reflects nothing beyond what its base layout group reflects.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
