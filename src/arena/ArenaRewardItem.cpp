/*
 * Registers the arena's reward band row with the shared row's fields.
 */
#include "arena/ArenaRewardItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRewardItem);

void ArenaRewardItem::Reflect(engine::TypeBuilder<ArenaRewardItem>& builder) {
    ReflectRow(builder);
}
