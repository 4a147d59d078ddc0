#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LobbyIcon.h"

class ShopBuyPopup;

/// One shortcut icon of the lobby's column: an event icon opens the events window on its tab,
/// a package icon the shop's purchase popup for its package.
class LobbyPackageIcon : public engine::Component {
    ENGINE_COMPONENT(LobbyPackageIcon)
public:
    static void Reflect(engine::TypeBuilder<LobbyPackageIcon>& builder);

    engine::Ref<engine::Image> _icon;  ///< "Icon"
    engine::Ref<engine::Text> _text;   ///< "Text"
    engine::Ref<engine::Button> _btn;  ///< on the icon itself
    LobbyIcon _lobbyIcon;
    /// Run after a purchase made through this icon: the column's rebuild.
    std::function<void()> _act;
    /// The popup a package icon opens; none for event icons (without one the shop screen's
    /// popup is asked for).
    engine::Ref<ShopBuyPopup> _buyPopup;

    /// Stores the three values, sets the look and the click.
    void SetIcon(const LobbyIcon& lobbyIcon, std::function<void()> act,
                 ShopBuyPopup* buyPopup = nullptr);
    void ClickEventIcon();
    void ClickPackageIcon();
    /// After a purchase: the shop list again, then the bars, then the column's rebuild.
    void ReloadIcon();

protected:
    void Awake() override;
    void OnDisable() override;
};
