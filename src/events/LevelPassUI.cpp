#include "events/LevelPassUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(LevelPassUI);

void LevelPassUI::Reflect(engine::TypeBuilder<LevelPassUI>& builder) {
    builder.Base<LobbyWindow>();
}
