#include "battle_ui/IngameOption.h"

#include "engine/Reflection.h"
#include "engine/SceneManager.h"

ENGINE_REGISTER_COMPONENT(IngameOption);

void IngameOption::MoveLobby() {
    engine::SceneManager::LoadScene("LobbyScene");
}
