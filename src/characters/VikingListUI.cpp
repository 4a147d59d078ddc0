#include "characters/VikingListUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(VikingListUI);

void VikingListUI::Reflect(engine::TypeBuilder<VikingListUI>& builder) {
    builder.Base<LobbyWindow>();
}
