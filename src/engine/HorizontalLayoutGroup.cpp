/*
 * Reflects nothing beyond what the shared row and column base declares.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/Reflection.h"

namespace engine {

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
