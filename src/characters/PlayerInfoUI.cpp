#include "characters/PlayerInfoUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(PlayerInfoUI);

void PlayerInfoUI::Reflect(engine::TypeBuilder<PlayerInfoUI>& builder) {
    builder.Base<LobbyWindow>();
}

void PlayerInfoUI::SetPlayerInfo(const ProfileUserInfo& info) {
    shownInfo = info;
}
