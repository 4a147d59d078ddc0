#pragma once

#include "common_ui/LobbyWindow.h"

/// The growth guide window, in its least form.
class GrowthGuideUI : public LobbyWindow {
    ENGINE_COMPONENT(GrowthGuideUI)
public:
    static void Reflect(engine::TypeBuilder<GrowthGuideUI>& builder);
};
