#pragma once

#include "lobby/LobbyWindow.h"

/// The lobby's chat window, in its least form.
class ChatUI : public LobbyWindow {
    ENGINE_COMPONENT(ChatUI)
public:
    static void Reflect(engine::TypeBuilder<ChatUI>& builder);
};
