/*
 * Registers the hero-arena opponent row and leaves its reflection to the inherited ReflectRow.
 */
#include "arena/HeroArenaMatchItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaMatchItem);

void HeroArenaMatchItem::Reflect(engine::TypeBuilder<HeroArenaMatchItem>& builder) {
    ReflectRow(builder);
}
