#include "arena/ArenaSelectUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ArenaSelectUI);

void ArenaSelectUI::Reflect(engine::TypeBuilder<ArenaSelectUI>& builder) {
    builder.Base<LobbyWindow>();
}
