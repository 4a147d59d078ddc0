#pragma once

#include <memory>
#include <string>

#include "common_ui/PressLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopItemBase.h"

/// The general shop row (a package, a jewel or gold pack, a subscription): its name and
/// picture, the price by pay type, a corner badge, a bonus label, the remaining period and the
/// purchase limit. It buys with jewels (after a confirmation), gold or for free; a package
/// opens the package popup. After a purchase it redraws from the re-read shop list, and a row
/// bought up to its limit hides itself.
class ShopItem_Common : public ShopItemBase {
    ENGINE_COMPONENT(ShopItem_Common)
public:
    static void Reflect(engine::TypeBuilder<ShopItem_Common>& builder);

    engine::Ref<engine::Text> _titleText;            ///< "Title"
    engine::Ref<engine::Image> _titleImage;          ///< "TitleImage"
    engine::Ref<engine::Button> _buyBtn;             ///< "BuyBtn"
    engine::Ref<engine::GameObject> _priceObj;       ///< "BuyBtn/Price"
    engine::Ref<engine::Image> _priceIcon;           ///< "BuyBtn/Price/Icon"
    engine::Ref<engine::Text> _priceText;            ///< "BuyBtn/Price/Text"
    engine::Ref<engine::Text> _buyBtnText;           ///< "BuyBtn/Text", the plain label
    engine::Ref<engine::Image> _rebornImage;         ///< "Badge"
    engine::Ref<engine::GameObject> _bonusObj;       ///< "Bonus"
    engine::Ref<engine::Text> _bonusText;            ///< "Bonus/Text"
    engine::Ref<engine::GameObject> _remainTimeObj;  ///< "RemainTime", optional
    engine::Ref<engine::Text> _remainTime;           ///< "RemainTime/Text", optional
    engine::Ref<engine::Text> _buyCountText;         ///< "BuyCount", optional
    ShopData _shopData;

    void SetUI(const ShopData& data) override;
    /// SetUI of the row held.
    void ResetUI() override;
    /// The purchase-limit state: the count bought against the limit; a row bought up to its
    /// limit hides itself.
    void CountSetting();
    void ClickBuyBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Buy();

    PressLock lock_;
    std::shared_ptr<engine::Sprite> templateBadge_;
    std::string templateLabel_;
};
