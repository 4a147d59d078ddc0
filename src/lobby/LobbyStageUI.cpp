/*
 * Registers the component and reflects no fields or children for it.
 */
#include "lobby/LobbyStageUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(LobbyStageUI);

void LobbyStageUI::Reflect(engine::TypeBuilder<LobbyStageUI>&) {}
