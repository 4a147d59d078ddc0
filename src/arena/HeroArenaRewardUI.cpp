/*
 * Registers the hero-arena reward panel, whose reflection is done by the inherited ReflectPanel.
 */
#include "arena/HeroArenaRewardUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroArenaRewardUI);

void HeroArenaRewardUI::Reflect(engine::TypeBuilder<HeroArenaRewardUI>& builder) {
    ReflectPanel(builder);
}
