#pragma once

#include <optional>

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/ProfileUserInfo.h"

/// The player's own profile window, in its least form: it keeps the profile it was filled with
/// and opens the level pass from its level-pass button.
class PlayerInfoUI : public LobbyWindow {
    ENGINE_COMPONENT(PlayerInfoUI)
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoUI>& builder);

    /// The profile shown; absent before the first filling.
    std::optional<ProfileUserInfo> shownInfo;
    /// The level-pass button ("LevelPassBtn").
    engine::Ref<engine::Button> _levelPassBtn;

    void SetPlayerInfo(const ProfileUserInfo& info);
    /// Shows the level pass as opened from here: closing it leaves this window's tap block.
    void ClickLevelPass();

protected:
    void OnEnable() override;
};
