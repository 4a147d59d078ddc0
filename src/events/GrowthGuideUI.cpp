#include "events/GrowthGuideUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(GrowthGuideUI);

void GrowthGuideUI::Reflect(engine::TypeBuilder<GrowthGuideUI>& builder) {
    builder.Base<LobbyWindow>();
}
