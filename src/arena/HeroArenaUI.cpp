/*
 * Registers the hero-arena main screen, reflected through the inherited ReflectLadder.
 */
#include "arena/HeroArenaUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaUI);

void HeroArenaUI::Reflect(engine::TypeBuilder<HeroArenaUI>& builder) {
    ReflectLadder(builder);
}
