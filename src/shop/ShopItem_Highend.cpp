/*
 * Offers premium pulls of one or ten and carries each pull to its end. SetOne and SetTen keep a
 * shop row each and draw its price in tickets or jewels; while the view is enabled, a money
 * refresh redraws both. Pull takes the lock, chooses tickets or currency and sends. CallbackBuy
 * then shows the characters and asks for the shop list, and CallbackLoadShopList reads the money
 * again and ends the pull. A pull that stops short has to release the lock itself, or later
 * presses would do nothing.
 */
#include "shop/ShopItem_Highend.h"

#include <string>
#include <utility>
#include <vector>

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "shop/GachaPullButtons.h"
#include "shop/GachaPullReply.h"
#include "shop/ShopPurchase.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/RereadsInFlight.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(ShopItem_Highend);

namespace {

// A pull from the shop.
constexpr int kShopContents = 201;
// Only the number shown in the notice; InvenData decides whether there is room.
constexpr int kPullUnitLimit = 300;

}  // namespace

void ShopItem_Highend::Reflect(engine::TypeBuilder<ShopItem_Highend>& builder) {
    builder.Base<ShopItemBase>()
        .Child("_titleText", &ShopItem_Highend::_titleText, "Title")
        .Child("_titleImage", &ShopItem_Highend::_titleImage, "TitleImage")
        .Child("_ticketCount", &ShopItem_Highend::_ticketCount, "TicketCount")
        .Child("_buyOneBtn", &ShopItem_Highend::_buyOneBtn, "BuyOneBtn")
        .Child("_buyOneBtnText", &ShopItem_Highend::_buyOneBtnText, "BuyOneBtn/Text")
        .Child("_buyOnePrice", &ShopItem_Highend::_buyOnePrice, "BuyOneBtn/Price/Text")
        .Child("_buyOnePriceIcon", &ShopItem_Highend::_buyOnePriceIcon, "BuyOneBtn/Price/Icon")
        .Child("_buyTenBtn", &ShopItem_Highend::_buyTenBtn, "BuyTenBtn")
        .Child("_buyTenBtnText", &ShopItem_Highend::_buyTenBtnText, "BuyTenBtn/Text")
        .Child("_buyTenPrice", &ShopItem_Highend::_buyTenPrice, "BuyTenBtn/Price/Text")
        .Child("_buyTenPriceIcon", &ShopItem_Highend::_buyTenPriceIcon, "BuyTenBtn/Price/Icon")
        .Child("_probBtn", &ShopItem_Highend::_probBtn, "ProbBtn")
        .Field("_gemSpr", &ShopItem_Highend::_gemSpr)
        .Field("_ticketSpr", &ShopItem_Highend::_ticketSpr);
}

void ShopItem_Highend::Awake() {
    engine::LinkChildren(*this);
}

void ShopItem_Highend::OnEnable() {
    GachaPullButtons::Label(_buyOneBtnText.Get(), _buyTenBtnText.Get());
    GachaPullButtons::Bind(*this, _buyOneBtn.Get(), _buyTenBtn.Get());
    if (_probBtn)
        BindWhileEnabled(_probBtn->onClick, [this] { ClickProbBtn(); });
    // The price look depends on the ticket count, so it has to follow money refreshes started
    // elsewhere too. The token is what OnDisable needs to take the callback off again.
    moneyToken_ = GameData::GetInstance()->moneyRefreshCallback.Add(
        [this](const WebRequestPtr& request, bool ok) { TicketRefresh(request, ok); },
        engine::Ref<engine::Object>(this));
    subscribed_ = true;
}

void ShopItem_Highend::OnDisable() {
    // The flag makes sure that Remove gets only a token that Add has given.
    if (subscribed_) {
        GameData::GetInstance()->moneyRefreshCallback.Remove(moneyToken_);
        subscribed_ = false;
    }
}

void ShopItem_Highend::SetOne(const ShopData& data) {
    _shopDataOne = data;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(data.string_title));
    // One ticket is enough for the ticket look, the same bound Pull uses for a single pull. The
    // ticket count itself is drawn here and not in SetTen.
    const std::int64_t tickets = GameData::GetInstance()->RoyalGachaTicket();
    if (_ticketCount)
        _ticketCount->text = std::to_string(tickets);
    // The icon is the jewel whatever the row's pay type.
    GachaPullButtons::SetPriceLook(_buyOnePrice.Get(), _buyOnePriceIcon.Get(), tickets >= 1, 1,
                                   std::to_string(data.price), _gemSpr, _ticketSpr);
}

void ShopItem_Highend::SetTen(const ShopData& data) {
    _shopDataTen = data;
    // With 9 tickets the button still shows the row's price; the ticket look starts at 10.
    const std::int64_t tickets = GameData::GetInstance()->RoyalGachaTicket();
    GachaPullButtons::SetPriceLook(_buyTenPrice.Get(), _buyTenPriceIcon.Get(), tickets >= 10, 10,
                                   std::to_string(data.price), _gemSpr, _ticketSpr);
}

void ShopItem_Highend::TicketRefresh(const WebRequestPtr&, bool) {
    // An item_code of 0 stands for a row the section does not have, so there is nothing to redraw.
    // The setters get their own held row back and read the ticket count afresh.
    if (_shopDataOne.item_code != 0)
        SetOne(_shopDataOne);
    if (_shopDataTen.item_code != 0)
        SetTen(_shopDataTen);
}

void ShopItem_Highend::ClickBuyOneBtn() {
    Pull(false);
}

void ShopItem_Highend::ClickBuyTenBtn() {
    Pull(true);
}

void ShopItem_Highend::Pull(bool ten) {
    // Taken before the checks, so that both buttons and the repeat from the result screen share
    // one gate. A press that fails here leaves the lock to the pull that holds it.
    if (!_clickedBtn.Take())
        return;
    const ShopData& row = ten ? _shopDataTen : _shopDataOne;
    // A section without this row offers no pull.
    if (row.item_code == 0) {
        _clickedBtn.Release();
        return;
    }
    const int count = ten ? 10 : 1;
    GameData* data = GameData::GetInstance();
    auto noRoom = [this] {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(platform::Format(LocalManager::GetStr("26019"), kPullUnitLimit),
                                  LocalManager::GetStr("20001"), nullptr);
        _clickedBtn.Release();
    };
    // Tickets and currency are never mixed in one pull.
    int isCurrency = 0;
    // With 7 tickets a single pull uses a ticket, while a pull of ten is paid wholly in currency.
    // The money check runs only in the currency case, so a player with enough tickets is never
    // asked about jewels or gold.
    if (data->RoyalGachaTicket() < count) {
        if (ShortOfMoney(row)) {
            _clickedBtn.Release();
            return;
        }
        isCurrency = 1;
    }
    // Asks for room for the whole pull, 10 units for ten. It follows the money check, so a player
    // short of both sees only the money confirmation.
    if (!GameData::InvenData.IsPossibleAddCharacter(count)) {
        noRoom();
        return;
    }
    engine::Ref<ShopItem_Highend> self(this);
    // The lock stays taken across the request; the later callbacks release it.
    data->Send(ShopRequests::UpdateGachaToServer{.itemCode = row.item_code,
                                                 .isUseCurrency = isCurrency,
                                                 .count = count,
                                                 .contentsCode = kShopContents},
               [self](const WebRequestPtr& www) {
                   if (ShopItem_Highend* view = self.Get())
                       view->CallbackBuy(www);
               });
}

void ShopItem_Highend::CallbackBuy(const WebRequestPtr& request) {
    const auto rows = GachaPullReply::Read(request);
    if (!rows) {
        // The release works on a copy, so it does not need the view to exist when it runs.
        PressLock lock = _clickedBtn;
        GachaPullReply::Refuse([lock]() mutable { lock.Release(); });
        return;
    }
    // The number of characters in the reply picks the screen, not the button pressed: 10 open the
    // ten-pull screen, another number opens the single one with the first character.
    const bool ten = rows->size() == 10;
    engine::Ref<ShopItem_Highend> self(this);
    if (LobbyHub* hub = LobbyHub::Find()) {
        if (ten) {
            std::vector<int> codes;
            for (const CharacterData* row : *rows)
                codes.push_back(row->characterIndex);
            // The repeat goes back through Pull, with its lock and its checks for tickets, money
            // and room.
            hub->OpenCharacterGachaTen(codes, [self] {
                if (ShopItem_Highend* view = self.Get())
                    view->ClickBuyTenBtn();
            });
        } else {
            hub->OpenCharacterGacha(
                rows->front(),
                [self] {
                    if (ShopItem_Highend* view = self.Get())
                        view->ClickBuyOneBtn();
                },
                nullptr);
        }
        hub->GachaOneMorePrice((ten ? _shopDataTen : _shopDataOne).price, true, false, ten);
    }
    // Sent even without a hub, because the lock is released at the end of this request's callback.
    GameData::GetInstance()->Send(ShopRequests::RequestGetShopList{},
                                  [self](const WebRequestPtr& www) {
                                      if (ShopItem_Highend* view = self.Get())
                                          view->CallbackLoadShopList(www);
                                  });
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResetTopUI(nullptr, true);
    // The pull has added characters, and the room check of the next pull reads the inventory.
    RereadsInFlight::Inventory();
}

void ShopItem_Highend::CallbackLoadShopList(const WebRequestPtr& request) {
    ShopPurchase::ReadShopListInto(request);
    // The money is read again whether the list read or not: the pull has changed it.
    engine::Ref<ShopItem_Highend> self(this);
    // The top bar is refreshed even if this view is gone by then; only the ticket display needs
    // the view.
    RereadsInFlight::Money([self](const WebRequestPtr& www, bool ok) {
        if (ShopItem_Highend* view = self.Get())
            view->TicketRefresh(www, ok);
        if (LobbyHub* hub = LobbyHub::Find())
            hub->ResetTopUI(www, ok);
    });
    // Called after the money re-read has been started, so that the release waits for it too and
    // the next pull decides on fresh ticket and money counts.
    EndPull();
}

void ShopItem_Highend::EndPull() {
    _clickedBtn.ReleaseAfterRereads();
}

void ShopItem_Highend::ClickProbBtn() {
    GachaPullButtons::OpenProbabilityPage();
}
