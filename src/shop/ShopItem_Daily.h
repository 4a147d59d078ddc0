#pragma once

#include <memory>

#include "common_ui/PressLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopItemBase.h"
#include "state/RequestCallback.h"

class CharacterData;

/// One slot of the daily deals: slot 0 the free daily item, slots 1 and 2 the two characters
/// the server offers today, each with its purchase limit. A deal character shows as a
/// character card, the free item as an item icon. Whether a slot is bought is read from the
/// daily history each time. A purchase the server took ("1") reloads the whole shop.
class ShopItem_Daily : public ShopItemBase {
    ENGINE_COMPONENT(ShopItem_Daily)
public:
    static void Reflect(engine::TypeBuilder<ShopItem_Daily>& builder);

    engine::Ref<engine::Text> _titleText;       ///< "Title"
    engine::Ref<engine::Image> _titleImage;     ///< "TitleImage"
    engine::Ref<engine::Button> _buyBtn;        ///< "BuyBtn"
    engine::Ref<engine::GameObject> _priceObj;  ///< "BuyBtn/Price"
    engine::Ref<engine::Image> _priceIcon;      ///< "BuyBtn/Price/Icon"
    engine::Ref<engine::Text> _priceText;       ///< "BuyBtn/Price/Text"
    engine::Ref<engine::Text> _buyBtnText;      ///< "BuyBtn/Text", the plain label
    engine::Ref<engine::Text> _buyCountText;    ///< "BuyCount"
    engine::Ref<engine::GameObject> _bonusObj;  ///< "Bonus"
    engine::Ref<engine::Text> _bonusText;       ///< "Bonus/Text"
    engine::Ref<engine::Image> _rebornImage;    ///< "Badge"
    engine::Ref<engine::GameObject> _charObj;   ///< "Card"
    engine::Ref<engine::Image> _charBgImage;    ///< "Card/Bg"
    engine::Ref<engine::Image> _charImage;      ///< "Card/Image"
    engine::Ref<engine::Image> _frameImage;     ///< "Card/Frame"
    engine::Ref<engine::Image> _unitType;       ///< "Card/UnitType"
    engine::Ref<engine::Image> _unitStory;      ///< "Card/UnitStory"
    engine::Ref<engine::Text> _nameText;        ///< "Card/Name"
    /// The slot: 0 the free item, 1 and 2 the deals.
    int _itemNum = 0;
    ShopData _shopData;

    void SetUI(const ShopData& data) override;
    /// Nothing: a slot is made anew for every change.
    void ResetUI() override {}
    /// The bought or buyable state of the slot from the daily history.
    void CountSetting();
    void CharacterImgSet(const CharacterData& cData);
    void SetBought(int current, int max);
    void SetNotBuy(int current, int max);
    void ClickBuyBtn();
    void CallbackBuy(const WebRequestPtr& request);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// The lock of the daily section (its slots are made anew after a purchase).
    PressLock& Lock();
    void SetLimitLabel(int current, int max);

    /// The lock of a slot outside a section.
    PressLock ownLock_;
};
