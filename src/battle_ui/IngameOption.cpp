/*
 * Leaves the battle by loading the lobby scene, with no other step.
 */
#include "battle_ui/IngameOption.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"

ENGINE_REGISTER_COMPONENT(IngameOption);

void IngameOption::MoveLobby() {
    engine::SceneManager::LoadScene("LobbyScene");
}
