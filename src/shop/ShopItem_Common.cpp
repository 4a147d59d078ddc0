/*
 * Draws one shop row and buys it. SetUI keeps the row, draws it and ends in CountSetting, which
 * may hide the view; ResetUI repeats this with the row already held. A click is routed by item
 * type and pay type: a package goes to its popup, jewels ask first, gold and free rows go straight
 * to Buy. Buy takes the lock, hands it to the purchase and redraws once the shop list has been
 * read again. Awake has to run before the first SetUI, since it links the children and keeps the
 * template's badge and label.
 */
#include "shop/ShopItem_Common.h"

#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "platform/Format.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopUI.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(ShopItem_Common);

namespace {

// The package whose remaining period the subscription list never decides.
constexpr int kVipPackage = 3200008;
constexpr int kVipLine = 2;
// The label of a row bought up to its limit, as the shop has always written it.
constexpr const char* kBoughtLabel = "구매 완료";

// Null for 0 or an unknown icon; SetUI then puts back the template's own badge sprite.
const char* CommonBadgeSprite(int eventIcon) {
    switch (eventIcon) {
        case 1:
            return "Sprites/Shop/Shop_BestIcon";
        case 2:
            return "Sprites/Shop/Shop_HotIcon";
        case 3:
            return "Sprites/Shop/Shop_EventIcon";
        case 4:
            return "Sprites/Shop/Shop_NewIcon";
        default:
            return nullptr;
    }
}

// For 5 this gives string 20091, then " : 5", then string 20040 with no space before it.
std::string CommonRemainText(int remain) {
    return LocalManager::GetStr("20091") + " : " + std::to_string(remain) +
           LocalManager::GetStr("20040");
}

}  // namespace

void ShopItem_Common::Reflect(engine::TypeBuilder<ShopItem_Common>& builder) {
    // A template may lack the three children marked with this rule, so their refs are tested
    // before use.
    constexpr engine::ChildRule optional{.optional = true};
    builder.Base<ShopItemBase>()
        .Child("_titleText", &ShopItem_Common::_titleText, "Title")
        .Child("_titleImage", &ShopItem_Common::_titleImage, "TitleImage")
        .Child("_buyBtn", &ShopItem_Common::_buyBtn, "BuyBtn")
        .Child("_priceObj", &ShopItem_Common::_priceObj, "BuyBtn/Price")
        .Child("_priceIcon", &ShopItem_Common::_priceIcon, "BuyBtn/Price/Icon")
        .Child("_priceText", &ShopItem_Common::_priceText, "BuyBtn/Price/Text")
        .Child("_buyBtnText", &ShopItem_Common::_buyBtnText, "BuyBtn/Text")
        .Child("_rebornImage", &ShopItem_Common::_rebornImage, "Badge")
        .Child("_bonusObj", &ShopItem_Common::_bonusObj, "Bonus")
        .Child("_bonusText", &ShopItem_Common::_bonusText, "Bonus/Text")
        .Child("_remainTimeObj", &ShopItem_Common::_remainTimeObj, "RemainTime", optional)
        .Child("_remainTime", &ShopItem_Common::_remainTime, "RemainTime/Text", optional)
        .Child("_buyCountText", &ShopItem_Common::_buyCountText, "BuyCount", optional);
}

void ShopItem_Common::Awake() {
    // Linking comes first because the reads below go through the linked refs. They must happen
    // before SetUI replaces the sprite and the label.
    engine::LinkChildren(*this);
    if (_rebornImage)
        templateBadge_ = _rebornImage->sprite;
    if (_buyBtnText)
        templateLabel_ = _buyBtnText->text;
}

void ShopItem_Common::OnEnable() {
    if (_buyBtn)
        BindWhileEnabled(_buyBtn->onClick, [this] { ClickBuyBtn(); });
}

void ShopItem_Common::SetUI(const ShopData& data) {
    // Stored first because CountSetting and the click handlers work from this copy. ResetUI and
    // Buy pass the held row itself, so this can be a self-assignment.
    _shopData = data;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(data.string_title));
    if (_titleImage) {
        _titleImage->sprite =
            engine::Resources::Load<engine::Sprite>("Sprites/ShopPackage/" + data.thumbnail);
        if (_titleImage->sprite)
            _titleImage->SetNativeSize();
    }

    // The price: an amount beside the currency icon, or the plain label of a free row.
    if (_buyBtnText)
        _buyBtnText->text = templateLabel_;
    // The template label is put back just before this, because an earlier draw may have left the
    // bought label in it.
    ShopPurchase::ShowPrice(data.pay_type, data.price, _priceObj.Get(), _priceIcon.Get(),
                            _priceText.Get(), _buyBtnText.Get());

    if (_rebornImage) {
        _rebornImage->GetGameObject()->SetActive(data.event_icon != 0);
        const char* badge = CommonBadgeSprite(data.event_icon);
        _rebornImage->sprite =
            badge ? engine::Resources::Load<engine::Sprite>(badge) : templateBadge_;
    }

    if (_bonusObj)
        _bonusObj->SetActive(data.bonus != 0);
    if (_bonusText && data.bonus != 0)
        _bonusText->text = platform::Format(LocalManager::GetStr("20638"), data.bonus);

    // Hidden first, so that a redraw clears an earlier period and a row without a matching entry
    // shows none.
    if (_remainTimeObj) {
        _remainTimeObj->SetActive(false);
        const auto& shop = GameData::GetInstance()->ShopData();
        auto show = [this](int remain) {
            _remainTimeObj->SetActive(true);
            if (_remainTime)
                _remainTime->text = CommonRemainText(remain);
        };
        if (shop && data.item_code != kVipPackage) {
            // The last entry of the package decides.
            for (const auto& remain : shop->s_remain) {
                if (remain.package_code != data.item_code)
                    continue;
                // A remain_time of -1 means there is no period to show. Entries of 5 and then -1
                // for the same package end hidden; -1 and then 5 end showing 5.
                if (remain.remain_time == -1)
                    _remainTimeObj->SetActive(false);
                else
                    show(remain.remain_time);
            }
        }
        // Runs after the list so that v_remain overrides its result for this sub_category; -1
        // leaves that result standing.
        if (shop && data.sub_category == kVipLine && shop->v_remain != -1)
            show(shop->v_remain);
    }
    // Comes last because it may hide the view and replace the label and price drawn above.
    CountSetting();
}

void ShopItem_Common::ResetUI() {
    SetUI(_shopData);
}

void ShopItem_Common::CountSetting() {
    // A max_pay of 0 means the row has no limit: the count is hidden and the button is left as it
    // is.
    if (_shopData.max_pay == 0) {
        if (_buyCountText)
            _buyCountText->GetGameObject()->SetActive(false);
        return;
    }
    if (_buyCountText)
        _buyCountText->GetGameObject()->SetActive(true);
    const auto& shop = GameData::GetInstance()->ShopData();
    int count = 0;
    bool hasHistory = false;
    if (shop) {
        hasHistory = !shop->p_history.empty();
        // An item without an entry keeps the count 0; if it has several entries, the last one
        // counts.
        for (const auto& bought : shop->p_history) {
            if (bought.package_code == _shopData.item_code)
                count = bought.purchase_count;
        }
    }
    if (_buyCountText)
        _buyCountText->text = LocalManager::GetStr("20125") + " " + std::to_string(count) + "/" +
                              std::to_string(_shopData.max_pay);
    engine::Image* look = _buyBtn ? _buyBtn->GetComponent<engine::Image>() : nullptr;
    // With a max_pay of 3, a count of 2 leaves the row buyable with "2/3" in its label, and a
    // count of 3 or more ends it.
    if (hasHistory && count >= _shopData.max_pay) {
        // The section shows a copy before filling it, so hiding it here, during the fill, has the
        // last word.
        GetGameObject()->SetActive(false);
        if (_buyBtn)
            _buyBtn->interactable = false;
        if (_buyBtnText) {
            _buyBtnText->GetGameObject()->SetActive(true);
            _buyBtnText->text = kBoughtLabel;
        }
        if (_priceObj)
            _priceObj->SetActive(false);
        if (look)
            look->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Common/DisableButton");
        return;
    }
    if (look)
        look->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Common/Post_YellowButton");
    if (_buyBtn)
        _buyBtn->interactable = true;
}

void ShopItem_Common::ClickBuyBtn() {
    // Only a look at the lock. It is taken in Buy, so an open popup or confirmation does not hold
    // it.
    if (lock_.Held())
        return;
    // Packages leave before the money check, which here covers only the rows that Buy sends.
    if (_shopData.item_type == "p") {
        engine::Ref<ShopItem_Common> self(this);
        if (ShopUI* shop = Shop())
            shop->OpenBuyPopup(_shopData, [self] {
                if (ShopItem_Common* view = self.Get())
                    view->ResetUI();
            });
        return;
    }
    if (ShortOfMoney(_shopData))
        return;
    // The confirmation gets the price with thousands separators, 1200 as "1,200", and the name as
    // the title shows it. The view may be gone when the player confirms, hence the Ref.
    if (_shopData.pay_type == "r") {
        const std::string name = _titleText ? _titleText->text : std::string();
        engine::Ref<ShopItem_Common> self(this);
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenCheckPopup(
                platform::Format(LocalManager::GetStr("20150"),
                                 platform::Format("{0:#,0}", _shopData.price), name),
                LocalManager::GetStr("20152"), LocalManager::GetStr("20153"), [self] {
                    if (ShopItem_Common* view = self.Get())
                        view->Buy();
                });
        return;
    }
    // Gold and free rows are bought without a confirmation; a pay type other than "r", "g" or "f"
    // sends nothing.
    if (_shopData.pay_type == "g" || _shopData.pay_type == "f")
        Buy();
}

void ShopItem_Common::Buy() {
    // This is the real gate: ClickBuyBtn only looked at the lock, and time may pass before a
    // confirmation is answered.
    if (!lock_.Take())
        return;
    engine::Ref<ShopItem_Common> self(this);
    // The lock travels with the purchase and is not released here. If the list was not read again,
    // there is nothing new to draw and the view keeps its look.
    ShopPurchase::Ingame(_shopData.item_code, lock_, [self](bool read) {
        if (ShopItem_Common* view = self.Get(); view && read)
            view->SetUI(view->_shopData);
    });
}
