#pragma once

#include <string>

#include "common_ui/LobbyWindow.h"

/// The boss raid window of the adventure hub, in its least form: it keeps the raid reply it was
/// filled with.
class BossRaidUI : public LobbyWindow {
    ENGINE_COMPONENT(BossRaidUI)
public:
    static void Reflect(engine::TypeBuilder<BossRaidUI>& builder);

    /// The raid record text it was filled with.
    std::string shownInfo;

    void SetUI(const std::string& info);
};
