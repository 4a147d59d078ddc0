#include "arena/ArenaMatchItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaMatchItem);

void ArenaMatchItem::Reflect(engine::TypeBuilder<ArenaMatchItem>& builder) {
    ReflectRow(builder);
}
