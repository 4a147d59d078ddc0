#include "lobby/LobbyStageUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(LobbyStageUI);

void LobbyStageUI::Reflect(engine::TypeBuilder<LobbyStageUI>&) {}
