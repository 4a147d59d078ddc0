/*
 * Registers the arena's battle record panel with the shared panel's fields.
 */
#include "arena/ArenaRevengeUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaRevengeUI);

void ArenaRevengeUI::Reflect(engine::TypeBuilder<ArenaRevengeUI>& builder) {
    ReflectPanel(builder);
}
