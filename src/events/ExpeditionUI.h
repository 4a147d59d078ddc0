#pragma once

#include "common_ui/LobbyWindow.h"

/// The expedition window of the adventure hub, in its least form: loading its data shows it.
class ExpeditionUI : public LobbyWindow {
    ENGINE_COMPONENT(ExpeditionUI)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionUI>& builder);

    /// Loads the expedition data and shows the window.
    void ExpeditionDataLoad();
};
