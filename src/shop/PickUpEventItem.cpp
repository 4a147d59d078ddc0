/*
 * Shows one featured character and sells single and ten pulls of it for jewels. SetItem stores the
 * codes, prices, request kind and callback, so it must run before a pull. Pull takes the lock,
 * checks the funds and sends one of two requests depending on the kind. Both replies arrive in
 * CallbackBuy, which gives EventGachaPull::Present the callbacks for repeating, refreshing,
 * unlocking and notifying the owner.
 */
#include "shop/PickUpEventItem.h"

#include <string>
#include <utility>

#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "shop/EventGachaPull.h"
#include "shop/GachaPullButtons.h"
#include "shop/PickUpGachaUnitInfoSet.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(PickUpEventItem);

namespace {

// A pull from the event window's pick-up tab.
constexpr int kPickUpContents = 603;
// Must match the type that NewPickUpEvent.cpp uses for its period and milestone rows.
constexpr int kNewPickUpEventType = 8;

}  // namespace

void PickUpEventItem::Reflect(engine::TypeBuilder<PickUpEventItem>& builder) {
    builder.Child("_rarityIcon", &PickUpEventItem::_rarityIcon, "RarityIcon")
        .Child("_specIcon", &PickUpEventItem::_specIcon, "SpecIcon")
        .Child("_typeIcon", &PickUpEventItem::_typeIcon, "TypeIcon")
        .Child("_rarityText", &PickUpEventItem::_rarityText, "RarityText")
        .Child("_charName", &PickUpEventItem::_charName, "CharName")
        .Child("_charItem", &PickUpEventItem::_charItem, "CharItem")
        .Child("_charItemBack", &PickUpEventItem::_charItemBack, "CharItem_Back")
        .Child("_buyOneBtn", &PickUpEventItem::_buyOneBtn, "BuyOneBtn")
        .Child("_buyTenBtn", &PickUpEventItem::_buyTenBtn, "BuyTenBtn")
        .Child("_buyOneText", &PickUpEventItem::_buyOneText, "BuyOneBtn/Text")
        .Child("_buyTenText", &PickUpEventItem::_buyTenText, "BuyTenBtn/Text")
        .Child("_buyOnePrice", &PickUpEventItem::_buyOnePrice, "BuyOneBtn/PriceText")
        .Child("_buyTenPrice", &PickUpEventItem::_buyTenPrice, "BuyTenBtn/PriceText");
}

void PickUpEventItem::Awake() {
    engine::LinkChildren(*this);
}

void PickUpEventItem::OnEnable() {
    GachaPullButtons::Label(_buyOneText.Get(), _buyTenText.Get());
    GachaPullButtons::Bind(*this, _buyOneBtn.Get(), _buyTenBtn.Get());
}

// Can be called again to reuse the card. An unknown charCode leaves the art, icons, name and
// rarity as they were, while the codes and prices still change.
void PickUpEventItem::SetItem(int charCode, int gachaCode, int gachaCode10, GachaKind kind,
                              std::function<void()> act) {
    // Makes the widgets available even if the card is filled before its own Awake.
    engine::LinkChildren(*this);
    _act = std::move(act);
    _gachaCode = gachaCode;
    _gachaCode10 = gachaCode10;
    _gachaKind = kind;
    const CharacterData* row =
        GameBalance::characterData ? GameBalance::characterData->GetCharacter(charCode) : nullptr;
    if (row) {
        // The front and back art show the same character, and either may be absent.
        for (PickUpGachaUnitInfoSet* art : {_charItem.Get(), _charItemBack.Get()}) {
            if (art)
                art->SetHeroInfo(row);
        }
        CharacterLooks::SetSprite(_specIcon.Get(), CharacterLooks::ElementIcon(row->specification));
        CharacterLooks::SetSprite(_typeIcon.Get(), CharacterLooks::FactionIcon(row->unitStory));
        if (_charName)
            _charName->text = LocalManager::GetStr(row->stringIndex);
    }
    // The single price comes first because the ten price may be derived from it: with equal codes
    // and a price of 300, _price10 becomes 3000. With different codes the second one is looked up
    // by itself.
    _price = EventGachaPull::SellPrice(gachaCode);
    // One code for both pulls sells ten of it.
    _price10 = gachaCode == gachaCode10 ? 10 * _price : EventGachaPull::SellPrice(gachaCode10);
    if (_buyOnePrice)
        _buyOnePrice->text = platform::Format("{0:#,0}", _price);
    if (_buyTenPrice)
        _buyTenPrice->text = platform::Format("{0:#,0}", _price10);
    if (row)
        SetRarity(row->rarity);
}

// Without the icon widget the method stops at once, so the rarity text is not updated either.
void PickUpEventItem::SetRarity(int rarity) {
    if (!_rarityIcon)
        return;
    // Shown again first, because an earlier character of rarity 1 may have hidden the icon on this
    // card.
    _rarityIcon->GetGameObject()->SetActive(true);
    const char* sprite = nullptr;
    switch (rarity) {
        // Rarity 1 has no icon but still gets its text below, as sprite stays null and the switch
        // is left with break.
        case 1:
            _rarityIcon->GetGameObject()->SetActive(false);
            break;
        case 2:
            sprite = "Sprites/CharacterInfo/Nomal_RareIcon";
            break;
        case 3:
            sprite = "Sprites/CharacterInfo/character_TitleRarity";
            break;
        // Ranks 4 and 5 share a sprite; the text key is still chosen from the exact number.
        case 4:
        case 5:
            sprite = "Sprites/CharacterInfo/Nomal_LeagndaryIcon";
            break;
        // Other values leave the previous sprite and text in place, with the icon visible.
        default:
            return;
    }
    // The size follows the new sprite, so it is changed only after that sprite was actually set.
    if (sprite && CharacterLooks::SetSprite(_rarityIcon.Get(), sprite))
        _rarityIcon->SetNativeSize();
    if (_rarityText)
        _rarityText->text = LocalManager::GetStr(CharacterLooks::RarityKey(rarity));
}

void PickUpEventItem::ClickBuyOneBtn() {
    Pull(false);
}

void PickUpEventItem::ClickBuyTenBtn() {
    Pull(true);
}

void PickUpEventItem::Pull(bool ten) {
    // One lock covers both buttons, so a ten pull cannot start while a single one is pending.
    if (!_clickedBtn.Take())
        return;
    const int count = ten ? 10 : 1;
    // These tabs take jewels only: tickets held change nothing.
    if (!EventGachaPull::CanPay(ten ? _price10 : _price, count)) {
        // Nothing is sent from here, so the lock taken above must be given back before leaving.
        _clickedBtn.Release();
        return;
    }
    const int code = ten ? _gachaCode10 : _gachaCode;
    engine::Ref<PickUpEventItem> self(this);
    // Shared by both requests below, of which exactly one is sent. It does nothing if the card was
    // destroyed in the meantime.
    auto reply = [self](const WebRequestPtr& www) {
        if (self)
            self->CallbackBuy(www);
    };
    GameData* data = GameData::GetInstance();
    // The kind decides the route: NewPickUp identifies its source by eventType, PickUp by
    // contentsCode. When equal codes were given, a ten pull sends that same code with count 10.
    const bool sent =
        _gachaKind == GachaKind::NewPickUp
            ? data->Send(ShopRequests::UpdateEventGacha{.itemCode = code,
                                                        .isUseCurrency = 1,
                                                        .count = count,
                                                        .eventType = kNewPickUpEventType},
                         reply)
            : data->Send(ShopRequests::UpdateGachaToServer{.itemCode = code,
                                                           .isUseCurrency = 1,
                                                           .count = count,
                                                           .contentsCode = kPickUpContents},
                         reply);
    // A request that could not be sent takes the normal reply path with null, so the release
    // callback still gets to Present.
    if (!sent)
        CallbackBuy(nullptr);
}

void PickUpEventItem::CallbackBuy(const WebRequestPtr& www) {
    engine::Ref<PickUpEventItem> self(this);
    EventGachaPull::Present(
        www, _price, _price10, false,
        [self](bool ten) {
            // A repeat is an ordinary click, so it checks the funds again and needs the lock to be
            // free.
            if (!self)
                return;
            if (ten)
                self->ClickBuyTenBtn();
            else
                self->ClickBuyOneBtn();
        },
        [](const WebRequestPtr&, bool) {
            if (LobbyHub* hub = LobbyHub::Find())
                hub->EventHeroGachaReset();
        },
        [self] {
            if (self)
                self->_clickedBtn.Release();
        },
        [self] {
            // The owner's callback may be empty, as it is for the cards of PickUpEvent, and
            // calling an empty std::function would throw.
            if (self && self->_act)
                self->_act();
        });
}
