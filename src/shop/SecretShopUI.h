#pragma once

#include "common_ui/LobbyWindow.h"

/// The secret shop of the adventure hub, in its least form: a full-screen window.
class SecretShopUI : public LobbyWindow {
    ENGINE_COMPONENT(SecretShopUI)
public:
    static void Reflect(engine::TypeBuilder<SecretShopUI>& builder);
};
