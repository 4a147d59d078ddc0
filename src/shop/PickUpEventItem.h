#pragma once

#include <functional>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class PickUpGachaUnitInfoSet;

/// A featured character card of the pick-up tabs: its art, element, story and rarity, and a
/// single and a ten pull paid with jewels. The lobby's gacha result screen shows a pull and its
/// one-more button repeats it through the same handler and lock.
class PickUpEventItem : public engine::Component {
    ENGINE_COMPONENT(PickUpEventItem)
public:
    static void Reflect(engine::TypeBuilder<PickUpEventItem>& builder);

    /// The route of the card's pulls.
    enum class GachaKind { PickUp = 0, NewPickUp = 1 };

    engine::Ref<engine::Image> _rarityIcon;             ///< "RarityIcon"
    engine::Ref<engine::Image> _specIcon;               ///< "SpecIcon"
    engine::Ref<engine::Image> _typeIcon;               ///< "TypeIcon"
    engine::Ref<engine::Text> _rarityText;              ///< "RarityText"
    engine::Ref<engine::Text> _charName;                ///< "CharName"
    engine::Ref<PickUpGachaUnitInfoSet> _charItem;      ///< "CharItem"
    engine::Ref<PickUpGachaUnitInfoSet> _charItemBack;  ///< "CharItem_Back"
    engine::Ref<engine::Button> _buyOneBtn;             ///< "BuyOneBtn"
    engine::Ref<engine::Button> _buyTenBtn;             ///< "BuyTenBtn"
    engine::Ref<engine::Text> _buyOneText;              ///< "BuyOneBtn/Text"
    engine::Ref<engine::Text> _buyTenText;              ///< "BuyTenBtn/Text"
    engine::Ref<engine::Text> _buyOnePrice;             ///< "BuyOneBtn/PriceText"
    engine::Ref<engine::Text> _buyTenPrice;             ///< "BuyTenBtn/PriceText"

    int _price = 0;
    int _price10 = 0;
    int _gachaCode = 0;
    int _gachaCode10 = 0;
    GachaKind _gachaKind = GachaKind::PickUp;
    /// Run after each pull result; may be empty.
    std::function<void()> _act;
    /// A pull is being handled, from the tap until its reply and re-reads have answered.
    PressLock _clickedBtn;

    void SetItem(int charCode, int gachaCode, int gachaCode10, GachaKind kind,
                 std::function<void()> act);
    void SetRarity(int rarity);
    void ClickBuyOneBtn();
    void ClickBuyTenBtn();
    void CallbackBuy(const WebRequestPtr& www);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Pull(bool ten);
};
