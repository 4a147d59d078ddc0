#pragma once

#include "common_ui/LobbyWindow.h"

/// The mailbox, in its least form.
class PostUI : public LobbyWindow {
    ENGINE_COMPONENT(PostUI)
public:
    static void Reflect(engine::TypeBuilder<PostUI>& builder);
};
