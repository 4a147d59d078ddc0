#pragma once

#include "common_ui/LobbyWindow.h"

/// The panel of the lobby's Shop tab, in its least form: it remembers which section a shortcut
/// asked for and scrolls there.
class ShopUI : public LobbyWindow {
    ENGINE_COMPONENT(ShopUI)
public:
    static void Reflect(engine::TypeBuilder<ShopUI>& builder);

    /// The section a shortcut asks for: 1 the jewels, 2 the gold; 0 none.
    int _shopGoto = 0;
    /// The panel was opened by a shortcut and scrolls to `_shopGoto` when shown.
    bool isShortcut = false;
    /// The section the panel last scrolled to; 0 before.
    int movedTo = 0;
    /// How many times the list was reloaded from the server.
    int listLoads = 0;

    /// Scrolls to the section of `_shopGoto` and clears the shortcut.
    void MoveInShop();
    /// Reloads the shop list.
    void LoadShopList(bool isReload);

protected:
    void OnEnable() override;
};
