/*
 * Shows one package with its contents, price and remaining purchases, and carries out the
 * purchase. The opener activates the popup and then calls SetUI, which resets the button, picks
 * the price display, lets CountSetting apply the limit and builds the content rows. A press goes
 * through ClickBuyBtn, which checks the balance, to Buy, which takes the lock and starts the
 * purchase; on success the stored action runs and the popup hides. The same object serves package
 * after package, so SetUI has to undo what the one before left behind.
 */
#include "shop/ShopBuyPopup.h"

#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "shop/ShopPopupGoodsItem.h"
#include "shop/ShopPurchase.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(ShopBuyPopup);

namespace {

// Where the button's label stands: under the price, or alone on a sold-out package.
const glm::vec3 kLabelUnderPrice(0.0f, -14.5f, 0.0f);
// Used when both price objects are off, so the label takes the middle of the button.
const glm::vec3 kLabelAlone(0.0f, 0.0f, 0.0f);

void SetPopupButtonLook(engine::Button* button, const char* sprite) {
    if (!button)
        return;
    // A button without an image component keeps its look.
    if (auto* look = button->GetComponent<engine::Image>())
        look->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}

}  // namespace

void ShopBuyPopup::Reflect(engine::TypeBuilder<ShopBuyPopup>& builder) {
    builder.Child("_packageNameText", &ShopBuyPopup::_packageNameText, "PackageName")
        .Child("_titleImage", &ShopBuyPopup::_titleImage, "TitleImage")
        .Child("_scroll", &ShopBuyPopup::_scroll, "DescScroll")
        .Child("_descText", &ShopBuyPopup::_descText, "DescScroll/Viewport/Content/Desc")
        .Child("_goodsTitle", &ShopBuyPopup::_goodsTitle, "GoodsTitle")
        .Child("_buyCountObj", &ShopBuyPopup::_buyCountObj, "BuyCount")
        .Child("_buyCountText", &ShopBuyPopup::_buyCountText, "BuyCount/Text")
        .Child("_buyBtn", &ShopBuyPopup::_buyBtn, "BuyBtn")
        .Child("_buyBtnText", &ShopBuyPopup::_buyBtnText, "BuyBtn/Text")
        .Child("_exitBtn", &ShopBuyPopup::_exitBtn, "ExitBtn")
        .Child("_ingamePriceObj", &ShopBuyPopup::_ingamePriceObj, "BuyBtn/IngamePrice")
        .Child("_priceIcon", &ShopBuyPopup::_priceIcon, "BuyBtn/IngamePrice/Icon")
        .Child("_ingamePriceText", &ShopBuyPopup::_ingamePriceText, "BuyBtn/IngamePrice/Text")
        .Child("_priceObj", &ShopBuyPopup::_priceObj, "BuyBtn/Price")
        .Child("_priceText", &ShopBuyPopup::_priceText, "BuyBtn/Price/Text")
        .Child("_parent", &ShopBuyPopup::_parent, "Goods")
        .Child("_item", &ShopBuyPopup::_item, "Goods/Item");
}

void ShopBuyPopup::Awake() {
    engine::LinkChildren(*this);
}

void ShopBuyPopup::Start() {
    // Only the template is hidden; the copies SetUI makes are switched on one by one.
    if (_item)
        _item->GetGameObject()->SetActive(false);
}

void ShopBuyPopup::OnEnable() {
    if (_buyBtn)
        BindWhileEnabled(_buyBtn->onClick, [this] { ClickBuyBtn(); });
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_goodsTitle)
        _goodsTitle->text = "[" + LocalManager::GetStr("20579") + "]";
    // Raised here and lowered in OnDisable, so the flag follows the popup's visibility whichever
    // way it is closed.
    flags_.RaisePopup();
}

void ShopBuyPopup::OnDisable() {
    ResetItemList();
    // Position 1 is the top, so the next package's description starts at its first line.
    if (_scroll)
        _scroll->SetVerticalNormalizedPosition(1.0f);
    flags_.Lower();
}

void ShopBuyPopup::SetUI(const ShopData& item, std::function<void()> act) {
    // CountSetting and Buy work from this copy later, when the caller's item may be gone.
    _shopData = item;
    _act = std::move(act);
    if (_packageNameText)
        _packageNameText->text = LocalManager::GetStr(std::to_string(item.string_title));
    if (_descText)
        _descText->text = LocalManager::GetStr(std::to_string(item.string_desc));
    if (_titleImage)
        _titleImage->sprite =
            engine::Resources::Load<engine::Sprite>("Sprites/ShopPackage/" + item.thumbnail);

    // One popup shows many packages in turn: the button starts from its buyable look, whatever
    // the package before was. Its label as the template shows it (localised once shown) is
    // kept at the first filling.
    if (_buyBtnText && !labelKept_) {
        // Read only once: after a sold-out package the label holds the sold-out text, and reading
        // it again would keep that as the template's.
        templateLabel_ = _buyBtnText->text;
        templateLabelShown_ = _buyBtnText->GetGameObject()->ActiveSelf();
        labelKept_ = true;
    }
    if (_buyBtn)
        _buyBtn->interactable = true;
    SetPopupButtonLook(_buyBtn.Get(), "Sprites/Shop/Shop_GachaButton");
    if (_buyBtnText) {
        _buyBtnText->text = templateLabel_;
        _buyBtnText->GetGameObject()->SetActive(templateLabelShown_);
        _buyBtnText->GetTransform()->SetLocalPosition(kLabelUnderPrice);
    }

    if (item.pay_type == "r" || item.pay_type == "g") {
        // Both "r" and "g" are paid with a game balance and share the icon and number display;
        // they differ only in the icon and its size. A price of 1200 reads "1,200".
        const bool jewels = item.pay_type == "r";
        if (_priceObj)
            _priceObj->SetActive(false);
        if (_ingamePriceObj)
            _ingamePriceObj->SetActive(true);
        ShopPurchase::SetIcon(_priceIcon.Get(),
                              jewels ? "Sprites/Lobby/IdleBox_Gem" : "Sprites/Lobby/IdleBox_Money",
                              jewels ? 20.0f : 30.0f, 30.0f);
        if (_ingamePriceText)
            _ingamePriceText->text = platform::Format("{0:0,0}", item.price);
    } else if (item.pay_type == "f") {
        // A package of type "f" shows a fixed text in place of a number.
        if (_priceObj)
            _priceObj->SetActive(true);
        if (_priceText)
            _priceText->text = LocalManager::GetStr("20157");
        if (_ingamePriceObj)
            _ingamePriceObj->SetActive(false);
    }
    // Must follow the price choice above: a sold-out package switches both price objects off, and
    // the branches would switch one on again.
    CountSetting();

    // SetUI can be called again without the popup being hidden between, so the rows of the package
    // before are removed here too.
    ResetItemList();
    std::vector<PackageInfo> contents;
    if (const auto& shop = GameData::GetInstance()->ShopData()) {
        for (const auto& entry : shop->packageInfo) {
            // The list holds the contents of all packages together; an entry belongs to this one
            // when its package_code equals the package's item_code.
            if (entry.package_code == item.item_code)
                contents.push_back(entry);
        }
    }
    // A package without listed contents hides the whole goods area rather than showing an empty
    // frame.
    if (_parent)
        _parent->SetActive(!contents.empty());
    ShopPopupGoodsItem* templ = _item.Get();
    if (contents.empty() || !templ || !_parent)
        return;
    for (const auto& entry : contents) {
        engine::GameObject* copy =
            engine::Object::Instantiate(templ->GetGameObject(), _parent.Get());
        if (!copy)
            continue;
        // The template is normally inactive and a copy takes over that state, so each row is
        // switched on.
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        if (auto* row = copy->GetComponent<ShopPopupGoodsItem>()) {
            row->SetUI(entry.item_code, entry.item_count);
            _itemList.emplace_back(row);
        }
    }
}

void ShopBuyPopup::CountSetting() {
    // A max_pay of 0 means no limit: the counter is hidden, and the button keeps the buyable state
    // SetUI gave it.
    if (_shopData.max_pay == 0) {
        if (_buyCountObj)
            _buyCountObj->SetActive(false);
        return;
    }
    if (_buyCountObj)
        _buyCountObj->SetActive(true);
    const auto& shop = GameData::GetInstance()->ShopData();
    // With no purchase history at all, everything is still left: a limit of 5 reads "5/5".
    if (!shop || shop->p_history.empty()) {
        if (_buyCountText)
            _buyCountText->text = LocalManager::GetStr("20125") + " " +
                                  std::to_string(_shopData.max_pay) + "/" +
                                  std::to_string(_shopData.max_pay);
    } else {
        // Stays 0 when the history has no entry for this package. If several entries match, the
        // last one counts.
        int bought = 0;
        for (const auto& entry : shop->p_history) {
            if (entry.package_code == _shopData.item_code)
                bought = entry.purchase_count;
        }
        // With a limit of 5 and 2 bought this reads "3/5". At 5 bought it reads "0/5", and the
        // sold-out branch below follows.
        if (_buyCountText)
            _buyCountText->text = LocalManager::GetStr("20125") + " " +
                                  std::to_string(_shopData.max_pay - bought) + "/" +
                                  std::to_string(_shopData.max_pay);
        if (bought >= _shopData.max_pay) {
            if (_buyBtn)
                _buyBtn->interactable = false;
            SetPopupButtonLook(_buyBtn.Get(), "Sprites/Common/DisableButton");
            if (_ingamePriceObj)
                _ingamePriceObj->SetActive(false);
            if (_priceObj)
                _priceObj->SetActive(false);
            if (_buyBtnText) {
                _buyBtnText->GetGameObject()->SetActive(true);
                _buyBtnText->text = LocalManager::GetStr("20130");
                _buyBtnText->GetTransform()->SetLocalPosition(kLabelAlone);
            }
            // Leaves before the lines below, which would make the button buyable again.
            return;
        }
    }
    if (_buyBtn)
        _buyBtn->interactable = true;
    SetPopupButtonLook(_buyBtn.Get(), "Sprites/Shop/Shop_GachaButton");
    if (_buyBtnText)
        _buyBtnText->GetTransform()->SetLocalPosition(kLabelUnderPrice);
}

void ShopBuyPopup::ResetItemList() {
    for (const auto& row : _itemList) {
        // A row that was already destroyed elsewhere gives null here and is only dropped from the
        // list.
        if (ShopPopupGoodsItem* r = row.Get()) {
            r->GetGameObject()->SetActive(false);
            engine::Object::Destroy(r->GetGameObject());
        }
    }
    _itemList.clear();
}

void ShopBuyPopup::ClickBuyBtn() {
    // While a purchase is under way a press does nothing, not even the balance check.
    if (lock_.Held())
        return;
    engine::Ref<ShopBuyPopup> self(this);
    // Jumps to the shop section first and then hides the popup. The popup is held by Ref because
    // the player may answer the notice after it is gone.
    auto hideAfter = [self](void (LobbyHub::*jump)()) {
        if (LobbyHub* hub = LobbyHub::Find())
            (hub->*jump)();
        if (ShopBuyPopup* popup = self.Get())
            popup->GetGameObject()->SetActive(false);
    };
    // True means the balance does not cover the price; the two actions then offer the way to
    // jewels or gold, and no purchase starts.
    if (ShopPurchase::ShortOfMoney(
            _shopData, [hideAfter] { hideAfter(&LobbyHub::InShopToJewel); },
            [hideAfter] { hideAfter(&LobbyHub::InShopToGold); }))
        return;
    Buy();
}

void ShopBuyPopup::Buy() {
    // The lock is taken only here, after the balance check, so a press that ends in the shortage
    // notice leaves it free.
    if (!lock_.Take())
        return;
    engine::Ref<ShopBuyPopup> self(this);
    ShopPurchase::Ingame(_shopData.item_code, lock_, [self](bool read) {
        ShopBuyPopup* popup = self.Get();
        // A list that does not read ends the handling: the popup stays open.
        if (!popup || !read)
            return;
        // Runs a copy of the action: if the action calls SetUI, _act is replaced, and the function
        // would otherwise be destroyed while it runs.
        if (std::function<void()> act = popup->_act)
            act();
        popup->GetGameObject()->SetActive(false);
    });
}

void ShopBuyPopup::ClickExitBtn() {
    // OnDisable then removes the rows, resets the scroll position and lowers the flag.
    GetGameObject()->SetActive(false);
}
