#pragma once

#include "common_ui/LobbyWindow.h"

/// The panel of the lobby's Arena tab (the arena or hero-arena choice), in its least form.
class ArenaSelectUI : public LobbyWindow {
    ENGINE_COMPONENT(ArenaSelectUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaSelectUI>& builder);

    /// Set after an arena (1) or hero-arena (2) battle: the screen to open once the season
    /// is known; 0 for none.
    int shortCut = 0;
};
