#include "characters/VikingListUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(VikingListUI);

void VikingListUI::Reflect(engine::TypeBuilder<VikingListUI>& builder) {
    builder.Base<LobbyWindow>();
}
