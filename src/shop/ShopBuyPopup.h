#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common_ui/LobbyScreenFlags.h"
#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "state/ShopData.h"

class ShopPopupGoodsItem;

/// The package purchase popup: one package in detail before it is bought (name, picture,
/// description, its contents, the price and the purchases left against its limit). The shop
/// screen holds one, the lobby another for its package icons. The popup itself is the
/// confirmation; after a purchase it re-reads the shop list, says so, runs its opener's action
/// and closes. While it is shown it holds the hub's open-popup flag. Each opening draws the
/// button, its label and the prices from the package shown.
class ShopBuyPopup : public engine::Component {
    ENGINE_COMPONENT(ShopBuyPopup)
public:
    static void Reflect(engine::TypeBuilder<ShopBuyPopup>& builder);

    engine::Ref<engine::Text> _packageNameText;       ///< "PackageName"
    engine::Ref<engine::Image> _titleImage;           ///< "TitleImage"
    engine::Ref<engine::ScrollRect> _scroll;          ///< "DescScroll"
    engine::Ref<engine::Text> _descText;              ///< "DescScroll/Viewport/Content/Desc"
    engine::Ref<engine::Text> _goodsTitle;            ///< "GoodsTitle"
    engine::Ref<engine::GameObject> _buyCountObj;     ///< "BuyCount"
    engine::Ref<engine::Text> _buyCountText;          ///< "BuyCount/Text"
    engine::Ref<engine::Button> _buyBtn;              ///< "BuyBtn"
    engine::Ref<engine::Text> _buyBtnText;            ///< "BuyBtn/Text"
    engine::Ref<engine::Button> _exitBtn;             ///< "ExitBtn"
    engine::Ref<engine::GameObject> _ingamePriceObj;  ///< "BuyBtn/IngamePrice"
    engine::Ref<engine::Image> _priceIcon;            ///< "BuyBtn/IngamePrice/Icon"
    engine::Ref<engine::Text> _ingamePriceText;       ///< "BuyBtn/IngamePrice/Text"
    engine::Ref<engine::GameObject> _priceObj;        ///< "BuyBtn/Price"
    engine::Ref<engine::Text> _priceText;             ///< "BuyBtn/Price/Text"
    engine::Ref<engine::GameObject> _parent;          ///< "Goods", the contents list
    engine::Ref<ShopPopupGoodsItem> _item;            ///< "Goods/Item", the hidden row template
    std::vector<engine::Ref<ShopPopupGoodsItem>> _itemList;
    ShopData _shopData;
    std::function<void()> _act;

    /// Fills the popup for the package; `act` runs after a purchase. The opener shows it first.
    void SetUI(const ShopData& item, std::function<void()> act);
    /// The purchases left against the package's limit, and the sold-out state.
    void CountSetting();
    /// Destroys every content row.
    void ResetItemList();
    void ClickBuyBtn();
    void ClickExitBtn();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy();

    LobbyScreenFlags flags_;
    PressLock lock_;
    std::string templateLabel_;
    bool templateLabelShown_ = true;
    bool labelKept_ = false;
};
