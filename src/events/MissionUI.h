#pragma once

#include "common_ui/LobbyWindow.h"

/// The daily mission window, in its least form.
class MissionUI : public LobbyWindow {
    ENGINE_COMPONENT(MissionUI)
public:
    static void Reflect(engine::TypeBuilder<MissionUI>& builder);
};
