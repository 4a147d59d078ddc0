/*
 * Registers the hero-arena battle-record row and leaves its reflection to the inherited
 * ReflectRow.
 */
#include "arena/HeroArenaRevengeItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRevengeItem);

void HeroArenaRevengeItem::Reflect(engine::TypeBuilder<HeroArenaRevengeItem>& builder) {
    ReflectRow(builder);
}
