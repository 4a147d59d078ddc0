/*
 * Registers the arena's reward panel as a component and leaves its fields to the shared
 * ReflectPanel.
 */
#include "arena/ArenaRewardUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRewardUI);

void ArenaRewardUI::Reflect(engine::TypeBuilder<ArenaRewardUI>& builder) {
    ReflectPanel(builder);
}
