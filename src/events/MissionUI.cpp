#include "events/MissionUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(MissionUI);

void MissionUI::Reflect(engine::TypeBuilder<MissionUI>& builder) {
    builder.Base<LobbyWindow>();
}
