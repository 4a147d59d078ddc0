#include "characters/PlayerInfoUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "services/SoundManager.h"

ENGINE_REGISTER_COMPONENT(PlayerInfoUI);

void PlayerInfoUI::Reflect(engine::TypeBuilder<PlayerInfoUI>& builder) {
    builder.Base<LobbyWindow>().Child("_levelPassBtn", &PlayerInfoUI::_levelPassBtn, "LevelPassBtn",
                                      {.optional = true});
}

void PlayerInfoUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_levelPassBtn)
        BindWhileEnabled(_levelPassBtn->onClick, [this] { ClickLevelPass(); });
}

void PlayerInfoUI::SetPlayerInfo(const ProfileUserInfo& info) {
    shownInfo = info;
}

void PlayerInfoUI::ClickLevelPass() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenLevelPass(true);
}
