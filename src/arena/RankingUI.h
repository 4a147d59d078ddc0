#pragma once

#include "common_ui/LobbyWindow.h"

/// The ranking window, in its least form.
class RankingUI : public LobbyWindow {
    ENGINE_COMPONENT(RankingUI)
public:
    static void Reflect(engine::TypeBuilder<RankingUI>& builder);
};
