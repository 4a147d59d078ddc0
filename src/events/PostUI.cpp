#include "events/PostUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(PostUI);

void PostUI::Reflect(engine::TypeBuilder<PostUI>& builder) {
    builder.Base<LobbyWindow>();
}
