#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "state/RequestCallback.h"
#include "state/ShopListData.h"

class ShopBuyPopup;
class ShopCategoryUI;

/// The panel of the lobby's Shop tab: the server's shop list as seven sections in one scroll
/// list (limited packages, recommended packages, the premium gacha, the daily deals,
/// subscriptions, jewel packs, gold packs). It builds from the list GameData holds when shown
/// (loading it first when none is held), reloads after the purchases that need it, and scrolls
/// to the jewel or the gold section when a shortcut asks. Every purchase is the server's to
/// decide: the screen shows what the list says.
class ShopUI : public LobbyWindow {
    ENGINE_COMPONENT(ShopUI)
public:
    static void Reflect(engine::TypeBuilder<ShopUI>& builder);

    /// The section a jump goes to.
    enum class ShopGoTo : int { None = 0, Jewel = 1, Gold = 2 };
    static constexpr int MAX_CATEGORY = 7;

    engine::Ref<engine::ScrollRect> _scroll;           ///< "Scroll"
    engine::Ref<engine::RectTransform> _contentTrans;  ///< "Scroll/Viewport/Content"
    /// The seven sections in display order, set in the template: index i shows the rows of
    /// `item_category` i + 1.
    std::vector<engine::Ref<ShopCategoryUI>> _categoryList;
    engine::Ref<ShopBuyPopup> _buyPopup;  ///< "ShopBuyPopup"

    /// The list the sections were built from; cleared when the screen hides.
    std::optional<ShopListData> _shopData;
    /// The load in flight keeps the scroll position.
    bool _reload = false;
    ShopGoTo _shopGoto = ShopGoTo::None;
    /// A jump the next build carries out.
    bool isShortcut = false;
    /// A jump asked for while no list was held: carried out 0.1 s after the first build.
    bool isShortcutFirst = false;

    /// Requests the shop list and then the daily deal, stores both in GameData and rebuilds;
    /// `reload` keeps the scroll position. `done` (when given) runs once the load has ended, on
    /// every path.
    void LoadShopList(bool reload, std::function<void()> done = {});
    /// Rebuilds every section from GameData's list.
    void SetShopUI();
    /// Scrolls to the section of `_shopGoto` (none: nothing); the jump fields stay as they are.
    void MoveInShop();
    /// The scroll offset of section `catNum`: the heights of the sections before it, hidden
    /// ones included.
    float CalScrollY(int catNum) const;
    /// `_shopGoto` = gt and `isShortcut` set.
    void SetShopGoTo(int gt);
    /// The list back to the top; `_reload` cleared.
    void SetScroll();
    /// Forces the layout of the sections (from the second on) and of the content at once.
    void ContentSizeFitterRefresh();
    /// A jump asked for from inside the shop: sets the fields and jumps at once.
    void JumpTo(ShopGoTo to);
    /// Shows the package popup and fills it; `act` runs after a purchase in it.
    void OpenBuyPopup(const ShopData& data, std::function<void()> act);

    void CallbackLoadShopList(const WebRequestPtr& www, std::function<void()> done);
    void CallbackDailyDeal(const WebRequestPtr& www, std::function<void()> done);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine ShortcutFirstStep();
    engine::Routine JumpAfterFixedStep();
    void MoveContentTo(float y);
};
