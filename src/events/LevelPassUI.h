#pragma once

#include "common_ui/LobbyWindow.h"

/// The level pass window, in its least form.
class LevelPassUI : public LobbyWindow {
    ENGINE_COMPONENT(LevelPassUI)
public:
    static void Reflect(engine::TypeBuilder<LevelPassUI>& builder);
};
