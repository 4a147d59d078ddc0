#include "events/ExpeditionUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ExpeditionUI);

void ExpeditionUI::Reflect(engine::TypeBuilder<ExpeditionUI>& builder) {
    builder.Base<LobbyWindow>();
}

void ExpeditionUI::ExpeditionDataLoad() {
    Open(false);
}
