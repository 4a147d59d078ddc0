#include "arena/ArenaRevengeItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRevengeItem);

void ArenaRevengeItem::Reflect(engine::TypeBuilder<ArenaRevengeItem>& builder) {
    ReflectRow(builder);
}
