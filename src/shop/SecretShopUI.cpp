#include "shop/SecretShopUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(SecretShopUI);

void SecretShopUI::Reflect(engine::TypeBuilder<SecretShopUI>& builder) {
    builder.Base<LobbyWindow>();
}
