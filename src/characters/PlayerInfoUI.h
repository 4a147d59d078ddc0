#pragma once

#include <optional>

#include "common_ui/LobbyWindow.h"
#include "state/ProfileUserInfo.h"

/// The player's own profile window, in its least form: it keeps the profile it was filled with.
class PlayerInfoUI : public LobbyWindow {
    ENGINE_COMPONENT(PlayerInfoUI)
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoUI>& builder);

    /// The profile shown; absent before the first filling.
    std::optional<ProfileUserInfo> shownInfo;

    void SetPlayerInfo(const ProfileUserInfo& info);
};
