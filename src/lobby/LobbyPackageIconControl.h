#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/LobbyIconData.h"
#include "state/RequestCallback.h"

class LobbyPackageIcon;
class ShopBuyPopup;

/// The lobby's column of at most four shortcut icons for running events and shop packages, in
/// the server's order; packages the player can no longer buy are left out. Asked for each time
/// it is shown, emptied each time it is hidden.
class LobbyPackageIconControl : public engine::Component {
    ENGINE_COMPONENT(LobbyPackageIconControl)
public:
    static void Reflect(engine::TypeBuilder<LobbyPackageIconControl>& builder);

    static constexpr int kMaxIcons = 4;

    engine::Ref<LobbyPackageIcon> _eventBase;    ///< hidden template of event icons
    engine::Ref<LobbyPackageIcon> _packageBase;  ///< hidden template of package icons
    /// The lobby's own package popup, set in the scene.
    engine::Ref<ShopBuyPopup> _buyPopup;
    std::vector<engine::Ref<LobbyPackageIcon>> _iconList;
    std::optional<LobbyIconData> _lobbyIconData;

    /// Empties the column and asks for the list again.
    void ReloadUI();
    void ResetIcons();
    /// Builds the column from a reply.
    void CallbackLobbyIcon(const WebRequestPtr& www);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Whether a package record stays out of the column.
    static bool SkipPackage(const LobbyIcon& icon);
};
