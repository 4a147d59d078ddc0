/*
 * Adds UIManager to the engine's component registry.
 */
#include "lobby/LobbyComponents.h"

#include "engine/Reflection.h"
#include "lobby/UIManager.h"

void RegisterLobbyComponents() {
    engine::ComponentRegistry::Instance().Register<UIManager>();
}
