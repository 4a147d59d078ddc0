#pragma once

#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"
#include "state/SecretShop.h"
#include "state/SecretShopHistory.h"

class SecretShopUI;

/// One offer of the secret shop: the item's icon and name with the quantity, the price in hero
/// tokens and a buy button with the purchases left; sold out, the button is off.
class SecretShopItem : public engine::Component {
    ENGINE_COMPONENT(SecretShopItem)
public:
    static void Reflect(engine::TypeBuilder<SecretShopItem>& builder);

    /// The fitting box of the icon.
    static constexpr float kIconBox = 80.0f;

    SecretShop _shopData;
    /// The panel the row belongs to (it refreshes the rows after a purchase).
    engine::Ref<SecretShopUI> _shopUI;

    engine::Ref<engine::Image> _icon;       ///< "Icon"
    engine::Ref<engine::Text> _nameText;    ///< "NameText"
    engine::Ref<engine::Text> _priceText;   ///< "PriceText"
    engine::Ref<engine::Button> _buyBtn;    ///< "BuyBtn"
    engine::Ref<engine::Text> _buyBtnText;  ///< "BuyBtn/Text"

    /// Fills the row with the offer and the purchases so far.
    void SetItem(const SecretShop& data, const std::vector<SecretShopHistory>& history);
    /// A sprite no larger than the box keeps its size; a larger one is fitted, longer side 80.
    void ImageSizeSet(engine::Image* img);
    void ClickBuyBtn();
    void CallbackBuy(const WebRequestPtr& www);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Buy();

    /// One tap, one purchase, until the money, list and pet re-reads answered.
    PressLock _buyLock;
    std::shared_ptr<engine::Sprite> _buyBtnTemplate;
};
