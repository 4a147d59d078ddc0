/*
 * Registers the hero-arena battle-record panel, whose reflection is done by the inherited
 * ReflectPanel.
 */
#include "arena/HeroArenaRevengeUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRevengeUI);

void HeroArenaRevengeUI::Reflect(engine::TypeBuilder<HeroArenaRevengeUI>& builder) {
    ReflectPanel(builder);
}
