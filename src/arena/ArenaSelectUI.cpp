#include "arena/ArenaSelectUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaSelectUI);

void ArenaSelectUI::Reflect(engine::TypeBuilder<ArenaSelectUI>& builder) {
    builder.Base<LobbyWindow>();
}
