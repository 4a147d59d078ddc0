#pragma once

#include "common_ui/LobbyWindow.h"

/// The arena battle record window (battle records and revenge), in its least form: the arena
/// screen shows it, holding the open-popup flag, and opens it; the records and the revenge
/// rows are the record screens' to add.
class ArenaRevengeUI : public LobbyWindow {
    ENGINE_COMPONENT(ArenaRevengeUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaRevengeUI>& builder);

    /// How many times the record was opened.
    int revengeOpens = 0;

    /// Opens the battle record.
    void OpenRevenge();
};
