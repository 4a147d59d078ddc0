/*
 * Registers the hero-arena ranking row, reflected through the inherited ReflectRow.
 */
#include "arena/HeroArenaRankItem.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRankItem);

void HeroArenaRankItem::Reflect(engine::TypeBuilder<HeroArenaRankItem>& builder) {
    ReflectRow(builder);
}
