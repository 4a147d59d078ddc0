#include "guild/ChatUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(ChatUI);

void ChatUI::Reflect(engine::TypeBuilder<ChatUI>& builder) {
    builder.Base<LobbyWindow>();
}
