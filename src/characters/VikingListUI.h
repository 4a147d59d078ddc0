#pragma once

#include "common_ui/LobbyWindow.h"

/// The panel of the lobby's Viking tab (the character collection), in its least form.
class VikingListUI : public LobbyWindow {
    ENGINE_COMPONENT(VikingListUI)
public:
    static void Reflect(engine::TypeBuilder<VikingListUI>& builder);
};
