/*
 * Shows one secret shop offer with its icon, price and remaining purchases, and handles buying it
 * with hero tokens. SetItem stores the offer that the later steps read. A tap checks the balance
 * and opens a confirmation; confirming runs Buy, which takes the lock and sends the request.
 * CallbackBuy reads the reply as text and, on success, reloads the money, the shop rows and the
 * pet list, with the lock counting their answers.
 */
#include "shop/SecretShopItem.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "shop/SecretShopUI.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(SecretShopItem);

void SecretShopItem::Reflect(engine::TypeBuilder<SecretShopItem>& builder) {
    builder.Child("_icon", &SecretShopItem::_icon, "Icon")
        .Child("_nameText", &SecretShopItem::_nameText, "NameText")
        .Child("_priceText", &SecretShopItem::_priceText, "PriceText")
        .Child("_buyBtn", &SecretShopItem::_buyBtn, "BuyBtn")
        .Child("_buyBtnText", &SecretShopItem::_buyBtnText, "BuyBtn/Text");
}

namespace {

// The notice is dropped without a message when there is no lobby hub.
void SecretShopNotice(const char* key) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr(key), LocalManager::GetStr("20001"), nullptr);
}

}  // namespace

void SecretShopItem::Awake() {
    engine::LinkChildren(*this);
    // The button's own sprite is remembered before SetItem can replace it with the disabled one,
    // so that a row reused for another offer can get it back.
    if (_buyBtn) {
        if (auto* image = _buyBtn->GetGameObject()->GetComponent<engine::Image>())
            _buyBtnTemplate = image->sprite;
    }
}

void SecretShopItem::OnEnable() {
    if (_buyBtn)
        BindWhileEnabled(_buyBtn->onClick, [this] { ClickBuyBtn(); });
}

void SecretShopItem::SetItem(const SecretShop& data,
                             const std::vector<SecretShopHistory>& history) {
    // Copied because the price check and the purchase request read it long after this call.
    _shopData = data;
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(data.item_code) : nullptr;
    if (_icon) {
        _icon->sprite = GameFunction::LoadItemImage(item);
        ImageSizeSet(_icon.Get());
    }
    // A missing item row gives an empty name but keeps the count, as in " x3".
    if (_nameText)
        _nameText->text = (item ? LocalManager::GetStr(item->stringIndex) : std::string()) + " x" +
                          std::to_string(data.item_count);
    if (_priceText)
        _priceText->text = platform::Format("{0:#,0}", data.item_price);

    // An offer is identified by its item and its slot together.
    const SecretShopHistory* bought = nullptr;
    // There is no early exit, so if several entries match, the last one counts.
    for (const SecretShopHistory& entry : history) {
        if (entry.item_code == data.item_code && entry.ui_order == data.ui_order)
            bought = &entry;
    }
    // With a limit of 5 and 2 purchases, left is 3 and the button reads (3/5) after its label. At
    // 5 purchases the offer is sold out and left is not shown, so a count above the limit never
    // appears as a negative number.
    const int left = data.item_limit - (bought ? bought->purchase_count : 0);
    const bool soldOut = bought && bought->purchase_count >= data.item_limit;
    if (_buyBtn) {
        // Set in both directions, since the same row may go from sold out to available when it is
        // refilled.
        _buyBtn->interactable = !soldOut;
        if (auto* image = _buyBtn->GetGameObject()->GetComponent<engine::Image>())
            image->sprite =
                soldOut ? engine::Resources::Load<engine::Sprite>("Sprites/Common/DisableButton")
                        : _buyBtnTemplate;
    }
    if (_buyBtnText)
        _buyBtnText->text = soldOut ? LocalManager::GetStr("20130")
                                    : LocalManager::GetStr("25169") + " (" + std::to_string(left) +
                                          "/" + std::to_string(data.item_limit) + ")";
}

// Fits the icon into a square of kIconBox while keeping its proportions; smaller sprites keep
// their own size. A sprite twice as wide as the box and exactly as tall is scaled by 0.5, ending
// at the full box width and half its height.
void SecretShopItem::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    float w = static_cast<float>(img->sprite->Width());
    float h = static_cast<float>(img->sprite->Height());
    // An empty sprite leaves the rect as it was.
    if (w <= 0.0f || h <= 0.0f)
        return;
    if (w > kIconBox || h > kIconBox) {
        // Dividing by the longer side makes that side equal to the box and keeps the other within
        // it.
        const float scale = kIconBox / std::max(w, h);
        w *= scale;
        h *= scale;
    }
    engine::RectTransform* rect = img->GetRectTransform();
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void SecretShopItem::ClickBuyBtn() {
    // The lock is tested here but not taken: only the confirm callback is passed to the popup, so
    // a lock taken now would stay held after a cancel.
    if (_buyLock.Held())
        return;
    const auto& money = GameData::GetInstance()->Money();
    // Missing money data counts as 0 tokens, so an offer with a price above 0 is refused.
    if ((money ? money->hero_token : 0) < _shopData.item_price) {
        SecretShopNotice("20460");
        return;
    }
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(_shopData.item_code) : nullptr;
    const std::string name = item ? LocalManager::GetStr(item->stringIndex) : std::string();
    engine::Ref<SecretShopItem> self(this);
    hub->OpenCheckPopup(platform::Format(LocalManager::GetStr("20418"), name),
                        LocalManager::GetStr("20001"), LocalManager::GetStr("20002"), [self] {
                            // The row may be gone by the time the player confirms.
                            if (self)
                                self->Buy();
                        });
}

void SecretShopItem::Buy() {
    // Taken at the moment of sending, so a second confirmation is ignored while a purchase is
    // pending.
    if (!_buyLock.Take())
        return;
    engine::Ref<SecretShopItem> self(this);
    const bool sent = GameData::GetInstance()->Send(
        ShopRequests::UpdatePurchaseSecretShop{.itemCode = _shopData.item_code,
                                               .uiOrder = _shopData.ui_order},
        [self](const WebRequestPtr& www) {
            if (self)
                self->CallbackBuy(www);
        });
    if (!sent) {
        // No reply will come, so the lock is freed here instead of in CallbackBuy.
        _buyLock.Release();
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
    }
}

void SecretShopItem::CallbackBuy(const WebRequestPtr& www) {
    // A null or failed request becomes an empty string, which is neither "1" nor "2" and so ends
    // in the failure notice.
    const std::string reply = www && www->Succeeded() ? www->Text() : std::string();
    // Reply "2" gives the same notice as the balance check in ClickBuyBtn, for the case where the
    // server's answer differs from the local balance.
    if (reply == "2") {
        _buyLock.Release();
        SecretShopNotice("20460");
        return;
    }
    if (reply != "1") {
        _buyLock.Release();
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
        return;
    }
    engine::Ref<SecretShopItem> self(this);
    // Shared by the reloads below; it does nothing once the row is destroyed.
    auto answered = [self] {
        if (self)
            self->_buyLock.Answered();
    };
    GameData* data = GameData::GetInstance();
    // Set before either request goes out, so an answer that arrives at once is already expected.
    // The two are the money and the pet list; the call at the end of this method is a third.
    _buyLock.Await(2);
    // The money first; once it is in, the top bar and the rows show the new balance and counts.
    const bool moneySent =
        data->GetMoneyInfoFromServer([self, answered](const WebRequestPtr&, bool) {
            LobbyHub* hub = LobbyHub::Find();
            if (hub)
                hub->ResetLobbyTopUI();
            // The shop's refresh takes over the answer, so the lock also waits for the rows. If
            // the row or shop is gone, the answer is given directly.
            if (self && self->_shopUI)
                self->_shopUI->ResetLiveOnUI(answered);
            else
                answered();
        });
    // An unsent request never runs its callback, so its share is answered here; the pet list below
    // does the same.
    if (!moneySent)
        _buyLock.Answered();
    // An offer may be a pet.
    if (!data->Send(UserRequests::RequestGetPetList{},
                    [answered](const WebRequestPtr&) { answered(); }))
        _buyLock.Answered();
    SecretShopNotice("20052");
    _buyLock.Answered();
}
