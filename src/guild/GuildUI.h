#pragma once

#include "common_ui/LobbyWindow.h"

/// The guild window of the adventure hub, in its least form.
class GuildUI : public LobbyWindow {
    ENGINE_COMPONENT(GuildUI)
public:
    static void Reflect(engine::TypeBuilder<GuildUI>& builder);
};
