#pragma once

#include "lobby/LobbyWindow.h"

/// The mailbox, in its least form.
class PostUI : public LobbyWindow {
    ENGINE_COMPONENT(PostUI)
public:
    static void Reflect(engine::TypeBuilder<PostUI>& builder);
};
