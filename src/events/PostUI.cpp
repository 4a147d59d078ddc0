#include "events/PostUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(PostUI);

void PostUI::Reflect(engine::TypeBuilder<PostUI>& builder) {
    builder.Base<LobbyWindow>();
}
