/*
 * Registers the hero-arena match list and leaves its reflection to the inherited ReflectList.
 */
#include "arena/HeroArenaBattleMatch.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaBattleMatch);

void HeroArenaBattleMatch::Reflect(engine::TypeBuilder<HeroArenaBattleMatch>& builder) {
    ReflectList(builder);
}
