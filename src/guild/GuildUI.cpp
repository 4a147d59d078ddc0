#include "guild/GuildUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(GuildUI);

void GuildUI::Reflect(engine::TypeBuilder<GuildUI>& builder) {
    builder.Base<LobbyWindow>();
}
