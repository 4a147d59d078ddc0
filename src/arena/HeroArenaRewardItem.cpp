/*
 * Registers the hero-arena reward row and leaves its reflection to the inherited ReflectRow.
 */
#include "arena/HeroArenaRewardItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRewardItem);

void HeroArenaRewardItem::Reflect(engine::TypeBuilder<HeroArenaRewardItem>& builder) {
    ReflectRow(builder);
}
