#pragma once

#include "common_ui/LobbyWindow.h"

/// The daily dungeon window of the adventure hub, in its least form: it keeps whether an event
/// runs.
class DailyBattleUI : public LobbyWindow {
    ENGINE_COMPONENT(DailyBattleUI)
public:
    static void Reflect(engine::TypeBuilder<DailyBattleUI>& builder);

    /// Whether a daily-dungeon event runs, as the hub last said.
    bool isEvent = false;

    void SetDailyBattle(bool isDailyEvent);
};
