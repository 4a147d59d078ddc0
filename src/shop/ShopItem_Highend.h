#pragma once

#include <memory>

#include "common_ui/PressLock.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopItemBase.h"
#include "state/Multicast.h"
#include "state/RequestCallback.h"

/// The premium character gacha of the shop: a single pull (row 3300011) and a ten pull (row
/// 3300013), each paid with royal gacha tickets when enough are held, otherwise at the row's
/// price. The server decides the characters, the lobby's gacha result screen shows them and its
/// one-more button repeats the same pull through the same handler and lock. The prices follow
/// every money re-read while the view is shown.
class ShopItem_Highend : public ShopItemBase {
    ENGINE_COMPONENT(ShopItem_Highend)
public:
    static void Reflect(engine::TypeBuilder<ShopItem_Highend>& builder);

    engine::Ref<engine::Text> _titleText;         ///< "Title"
    engine::Ref<engine::Image> _titleImage;       ///< "TitleImage"
    engine::Ref<engine::Text> _ticketCount;       ///< "TicketCount"
    engine::Ref<engine::Button> _buyOneBtn;       ///< "BuyOneBtn"
    engine::Ref<engine::Text> _buyOneBtnText;     ///< "BuyOneBtn/Text"
    engine::Ref<engine::Text> _buyOnePrice;       ///< "BuyOneBtn/Price/Text"
    engine::Ref<engine::Image> _buyOnePriceIcon;  ///< "BuyOneBtn/Price/Icon"
    engine::Ref<engine::Button> _buyTenBtn;       ///< "BuyTenBtn"
    engine::Ref<engine::Text> _buyTenBtnText;     ///< "BuyTenBtn/Text"
    engine::Ref<engine::Text> _buyTenPrice;       ///< "BuyTenBtn/Price/Text"
    engine::Ref<engine::Image> _buyTenPriceIcon;  ///< "BuyTenBtn/Price/Icon"
    engine::Ref<engine::Button> _probBtn;         ///< "ProbBtn"
    ShopData _shopDataOne;
    ShopData _shopDataTen;
    /// The jewel and ticket icons, set in the template.
    std::shared_ptr<engine::Sprite> _gemSpr;
    std::shared_ptr<engine::Sprite> _ticketSpr;
    /// A pull is being handled: from the tap until its reply and the re-reads it started have
    /// answered, or until a popup or notice ends the tap. Other taps on either button wait.
    PressLock _clickedBtn;

    /// The single pull's row: name, ticket count, price.
    void SetOne(const ShopData& data);
    /// The ten pull's row: its price.
    void SetTen(const ShopData& data);
    /// Nothing: the view is filled through SetOne and SetTen.
    void ResetUI() override {}
    /// SetOne and SetTen again; run after every money re-read while the view is shown.
    void TicketRefresh(const WebRequestPtr& request, bool ok);
    void ClickBuyOneBtn();
    void ClickBuyTenBtn();
    /// Opens the premium gacha's probability page (the build's setting "gachaProbabilityPage").
    void ClickProbBtn();
    void CallbackBuy(const WebRequestPtr& request);
    void CallbackLoadShopList(const WebRequestPtr& request);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pull(bool ten);
    /// Ends the handling of a pull: the lock is free again once the re-reads have answered.
    void EndPull();

    Multicast<const WebRequestPtr&, bool>::Token moneyToken_ = 0;
    bool subscribed_ = false;
};
