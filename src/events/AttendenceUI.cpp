#include "events/AttendenceUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(AttendenceUI);

void AttendenceUI::Reflect(engine::TypeBuilder<AttendenceUI>& builder) {
    builder.Base<LobbyWindow>();
}

void AttendenceUI::EventShortCut(int eventId) {
    shortCutEvent = eventId;
}
