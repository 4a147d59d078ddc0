/*
 * Draws one slot of the daily deals and sends its purchase. SetUI fills the picture, name and
 * price from the row but does not call CountSetting, which sets the button from the daily history
 * and limits; whoever fills a slot needs both, with _itemNum set before CountSetting. A click
 * takes the section's lock and sends the request. When the server took the purchase, the slot
 * redraws its state and the shop reloads. The lock outlives the slot, because the slots are made
 * anew while the section stays.
 */
#include "shop/ShopItem_Daily.h"

#include <algorithm>
#include <string>

#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "shop/ShopCategoryUI.h"
#include "shop/ShopPurchase.h"
#include "shop/ShopUI.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ShopItem_Daily);

namespace {

// SetUI draws this code as an item icon without asking the character table.
constexpr int kSlotFreeItem = 2010101;
// Only the number shown in the notice; whether there is room is decided by InvenData.
constexpr int kDealUnitLimit = 300;

// Null while the item table is not loaded; SetUI then leaves the title and picture of a "daily"
// row untouched.
const ItemData* DailyItemRow(int code) {
    return GameBalance::itemData ? GameBalance::itemData->GetItem(code) : nullptr;
}

void SetDailyLook(engine::Image* image, const std::string& path) {
    CharacterLooks::SetSprite(image, path);
}

}  // namespace

void ShopItem_Daily::Reflect(engine::TypeBuilder<ShopItem_Daily>& builder) {
    builder.Base<ShopItemBase>()
        .Child("_titleText", &ShopItem_Daily::_titleText, "Title")
        .Child("_titleImage", &ShopItem_Daily::_titleImage, "TitleImage")
        .Child("_buyBtn", &ShopItem_Daily::_buyBtn, "BuyBtn")
        .Child("_priceObj", &ShopItem_Daily::_priceObj, "BuyBtn/Price")
        .Child("_priceIcon", &ShopItem_Daily::_priceIcon, "BuyBtn/Price/Icon")
        .Child("_priceText", &ShopItem_Daily::_priceText, "BuyBtn/Price/Text")
        .Child("_buyBtnText", &ShopItem_Daily::_buyBtnText, "BuyBtn/Text")
        .Child("_buyCountText", &ShopItem_Daily::_buyCountText, "BuyCount")
        .Child("_bonusObj", &ShopItem_Daily::_bonusObj, "Bonus")
        .Child("_bonusText", &ShopItem_Daily::_bonusText, "Bonus/Text")
        .Child("_rebornImage", &ShopItem_Daily::_rebornImage, "Badge")
        .Child("_charObj", &ShopItem_Daily::_charObj, "Card")
        .Child("_charBgImage", &ShopItem_Daily::_charBgImage, "Card/Bg")
        .Child("_charImage", &ShopItem_Daily::_charImage, "Card/Image")
        .Child("_frameImage", &ShopItem_Daily::_frameImage, "Card/Frame")
        .Child("_unitType", &ShopItem_Daily::_unitType, "Card/UnitType")
        .Child("_unitStory", &ShopItem_Daily::_unitStory, "Card/UnitStory")
        .Child("_nameText", &ShopItem_Daily::_nameText, "Card/Name");
}

void ShopItem_Daily::Awake() {
    engine::LinkChildren(*this);
}

void ShopItem_Daily::OnEnable() {
    if (_buyBtn)
        BindWhileEnabled(_buyBtn->onClick, [this] { ClickBuyBtn(); });
}

// Sharing the section's lock means that a purchase under way in one slot also blocks the other
// slots.
PressLock& ShopItem_Daily::Lock() {
    if (auto* section = GetComponentInParent<ShopCategoryUI>(true))
        return section->PurchaseLock();
    return ownLock_;
}

void ShopItem_Daily::SetUI(const ShopData& data) {
    _shopData = data;
    // The thumbnail picks the source of the look. "daily" takes name and picture from the item and
    // character tables by item_code; another value, say "abc", loads "Sprites/Shop/abc" and takes
    // the title from the row.
    if (data.thumbnail != "daily") {
        if (_titleText)
            _titleText->text = LocalManager::GetStr(std::to_string(data.string_title));
        if (_titleImage) {
            _titleImage->sprite =
                engine::Resources::Load<engine::Sprite>("Sprites/Shop/" + data.thumbnail);
            if (_titleImage->sprite)
                _titleImage->SetNativeSize();
        }
    } else if (const ItemData* item = DailyItemRow(data.item_code)) {
        if (_titleText)
            _titleText->text = LocalManager::GetStr(item->stringIndex);
        // Null for the free item, for a code without a character and while the character table is
        // not loaded; all three are drawn as an item icon.
        const CharacterData* character =
            data.item_code == kSlotFreeItem || !GameBalance::characterData
                ? nullptr
                : GameBalance::characterData->GetCharacter(data.item_code);
        if (!character) {
            if (_charObj)
                _charObj->SetActive(false);
            if (_titleImage) {
                // Shown explicitly because CharacterImgSet hides this image when it puts the card
                // in its place.
                _titleImage->GetGameObject()->SetActive(true);
                _titleImage->sprite = GameFunction::LoadItemImage(item);
                if (_titleImage->sprite)
                    _titleImage->SetNativeSize();
            }
        } else {
            // Swaps the picture for the card and fills the parts that depend on name and rarity;
            // the element and faction icons are added here.
            CharacterImgSet(*character);
            SetDailyLook(_unitType.Get(), CharacterLooks::ElementIcon(character->specification));
            SetDailyLook(_unitStory.Get(), CharacterLooks::FactionIcon(character->unitStory));
        }
    }

    ShopPurchase::ShowPrice(data.pay_type, data.price, _priceObj.Get(), _priceIcon.Get(),
                            _priceText.Get(), _buyBtnText.Get());

    if (_rebornImage)
        _rebornImage->GetGameObject()->SetActive(data.event_icon != 0);
    if (_bonusObj)
        _bonusObj->SetActive(data.bonus != 0);
    // A bonus of 20 reads "20%". With 0 the label is hidden, so its old text does not matter.
    if (_bonusText && data.bonus != 0)
        _bonusText->text = std::to_string(data.bonus) + "%";
}

// The card and the title image exclude each other, so one is hidden as the other is shown. The
// portrait comes from the item row under characterIndex, the background and frame from the rarity.
void ShopItem_Daily::CharacterImgSet(const CharacterData& cData) {
    if (_titleImage)
        _titleImage->GetGameObject()->SetActive(false);
    if (_charObj)
        _charObj->SetActive(true);
    if (_charImage)
        _charImage->sprite = GameFunction::LoadItemImage(DailyItemRow(cData.characterIndex));
    if (_nameText)
        _nameText->text = LocalManager::GetStr(cData.stringIndex);
    SetDailyLook(_charBgImage.Get(), CharacterLooks::Background(cData.rarity));
    SetDailyLook(_frameImage.Get(), CharacterLooks::UnitFrame(cData.rarity));
}

void ShopItem_Daily::CountSetting() {
    if (_buyCountText)
        _buyCountText->GetGameObject()->SetActive(true);
    // No history entry means nothing was bought today.
    DailyDealHistory today;
    // Without a shop list both limits stay 0, and since 0 >= 0 slots 1 and 2 then count as bought
    // and cannot be pressed.
    int limit1 = 0;
    int limit2 = 0;
    if (const auto& shop = GameData::GetInstance()->ShopData()) {
        // The first history entry is taken as today's; later ones are not looked at.
        if (!shop->dailyItem.d_history.empty())
            today = shop->dailyItem.d_history.front();
        limit1 = shop->dailyItem.itemLimit1;
        limit2 = shop->dailyItem.itemLimit2;
    }
    // The free slot has a fixed limit of 1 and does not use the server's limits; only the value 1
    // marks it as bought.
    if (_itemNum == 0) {
        const int current = today.is_purchased_item_0;
        if (current == 1)
            SetBought(current, 1);
        else
            SetNotBuy(current, 1);
        return;
    }
    // A slot number other than 0 and 1 reads the values of slot 2. With a limit of 2, a count of 1
    // stays buyable and a count of 2 is bought.
    const int current = _itemNum == 1 ? today.is_purchased_item_1 : today.is_purchased_item_2;
    const int max = _itemNum == 1 ? limit1 : limit2;
    // Bought up to (or, by a stale history, past) its limit, the slot is bought.
    if (current >= max)
        SetBought(current, max);
    else
        SetNotBuy(current, max);
}

// Shows what is left, not what was bought: 1 of 3 reads "2 / 3". The floor at 0 makes 4 of 3 read
// "0 / 3" instead of a negative number.
void ShopItem_Daily::SetLimitLabel(int current, int max) {
    if (_buyCountText)
        _buyCountText->text = LocalManager::GetStr("20125") + " " +
                              std::to_string(std::max(0, max - current)) + " / " +
                              std::to_string(max);
}

// A bought slot stays visible, with a disabled button and a label in place of the price.
void ShopItem_Daily::SetBought(int current, int max) {
    SetLimitLabel(current, max);
    if (_buyBtn) {
        _buyBtn->interactable = false;
        if (auto* look = _buyBtn->GetComponent<engine::Image>())
            look->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Common/DisableButton");
    }
    if (_buyBtnText) {
        _buyBtnText->GetGameObject()->SetActive(true);
        _buyBtnText->text = LocalManager::GetStr("20130");
    }
    if (_priceObj)
        _priceObj->SetActive(false);
}

// Restores only the button. The label and price that SetBought changes are not put back, since a
// slot is made anew for a change.
void ShopItem_Daily::SetNotBuy(int current, int max) {
    SetLimitLabel(current, max);
    if (_buyBtn) {
        _buyBtn->interactable = true;
        if (auto* look = _buyBtn->GetComponent<engine::Image>())
            look->sprite =
                engine::Resources::Load<engine::Sprite>("Sprites/Common/Post_YellowButton");
    }
}

void ShopItem_Daily::ClickBuyBtn() {
    PressLock& lock = Lock();
    // Only looked at here, and taken further down once nothing can stop the send; the returns in
    // between then have no lock to give back.
    if (lock.Held())
        return;
    if (ShortOfMoney(_shopData))
        return;
    // A row with another thumbnail skips the room check and is sent with index 0.
    const bool daily = _shopData.thumbnail == "daily";
    // A deal character needs room in the unit inventory; the free item does not.
    if (daily && _itemNum != 0 && !GameData::InvenData.IsPossibleAddCharacter(1)) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(platform::Format(LocalManager::GetStr("26019"), kDealUnitLimit),
                                  LocalManager::GetStr("20001"), nullptr);
        return;
    }
    lock.Take();
    engine::Ref<ShopItem_Daily> self(this);
    // The reply releases the lock through this copy, because the slot may no longer exist when it
    // arrives.
    PressLock held = lock;
    GameData::GetInstance()->Send(
        ShopRequests::UpdatePurchaseDailyDeal{.itemCode = _shopData.item_code,
                                              .ItemIndex = daily ? _itemNum : 0},
        [self, held](const WebRequestPtr& www) mutable {
            // Both are needed: the request itself succeeded and the reply's text says the deal was
            // bought.
            const bool bought =
                ShopPurchase::Succeeded(www) && ShopRequests::ReadDailyDealBought(www->Text());
            ShopItem_Daily* view = self.Get();
            // The notice is only for a purchase that failed; if it went through but the view is
            // gone, nothing is shown. Either way the handling ends here, so the lock has to be let
            // go here.
            if (!bought || !view) {
                if (!bought) {
                    if (LobbyHub* hub = LobbyHub::Find())
                        hub->OpenRequestFailedNotice();
                }
                held.ReleaseAfterRereads();
                return;
            }
            // Called before the reload, while this slot is still the one on screen.
            view->CallbackBuy(www);
            // The lock waits for the shop's reload as well as for the re-reads.
            if (ShopUI* shop = view->Shop())
                shop->LoadShopList(true, [held]() mutable { held.ReleaseAfterRereads(); });
            else
                held.ReleaseAfterRereads();
        });
}

void ShopItem_Daily::CallbackBuy(const WebRequestPtr&) {
    // Only a purchase the server took comes here.
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    CountSetting();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr("20050"), LocalManager::GetStr("20003"),
                              nullptr);
}
