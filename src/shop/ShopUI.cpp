#include "shop/ShopUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(ShopUI);

void ShopUI::Reflect(engine::TypeBuilder<ShopUI>& builder) {
    builder.Base<LobbyWindow>();
}

void ShopUI::MoveInShop() {
    movedTo = _shopGoto;
    isShortcut = false;
}

void ShopUI::LoadShopList(bool) {
    ++listLoads;
}

void ShopUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (isShortcut)
        MoveInShop();
}
