#pragma once

#include "common_ui/LobbyWindow.h"

/// The hero-arena battle record window (battle records and revenge), in its least form: the
/// hero-arena screen shows it, holding the open-popup flag, and opens it; the records and the
/// revenge rows are the record screens' to add.
class HeroArenaRevengeUI : public LobbyWindow {
    ENGINE_COMPONENT(HeroArenaRevengeUI)
public:
    static void Reflect(engine::TypeBuilder<HeroArenaRevengeUI>& builder);

    /// How many times the record was opened.
    int revengeOpens = 0;

    /// Opens the battle record.
    void OpenRevenge();
};
