/*
 * Runs a panel that loads its offers on each showing, builds a row for each offer whose item is
 * known and counts down to the end of the sale. OnEnable sends the request, and the reply goes
 * through CallbackSecretShop to SetUI, which builds the rows and starts the countdown.
 * ResetLiveOnUI sends the same request again later, but that reply renews only the purchase
 * history and the token text. Both paths compare showing_ with its value at sending, so a reply
 * that arrives after the panel was hidden changes nothing on it.
 */
#include "shop/SecretShopUI.h"

#include <algorithm>
#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "shop/SecretShopItem.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(SecretShopUI);

void SecretShopUI::Reflect(engine::TypeBuilder<SecretShopUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_tokenText", &SecretShopUI::_tokenText, "Token/Text")
        .Child("_timeText", &SecretShopUI::_timeText, "Time/Text")
        .Child("_backBtn", &SecretShopUI::_backBtn, "BackBtn")
        .Child("_listParent", &SecretShopUI::_listParent, "ItemList")
        .Child("_baseItem", &SecretShopUI::_baseItem, "BaseItem");
}

namespace {

void OpenSecretShopFailedNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice();
}

}  // namespace

void SecretShopUI::Awake() {
    LobbyWindow::Awake();
    if (_baseItem)
        _baseItem->GetGameObject()->SetActive(false);
}

void SecretShopUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
    // The number moves on here and again in OnDisable. If the panel is hidden and reopened while
    // request 1 is under way, showing_ has gone from 1 to 3, and the old reply no longer matches.
    const int showing = ++showing_;
    engine::Ref<SecretShopUI> self(this);
    GameData::GetInstance()->Send(ShopRequests::RequestGetSecretShopList{},
                                  [self, showing](const WebRequestPtr& www, bool ok) {
                                      // A reply for a showing that is over builds nothing.
                                      if (self && self->showing_ == showing && self->IsShown())
                                          self->CallbackSecretShop(www, ok);
                                  });
}

void SecretShopUI::OnDisable() {
    // Raised before the rows go, so a reply still under way cannot fill a hidden panel.
    ++showing_;
    ResetScroll();
    LobbyWindow::OnDisable();
}

void SecretShopUI::CallbackSecretShop(const WebRequestPtr& www, bool isSuccess) {
    auto data = isSuccess && www ? ShopRequests::ReadSecretShop(www->Text()) : std::nullopt;
    // The panel stays open without rows, and the player learns that the list did not come.
    if (!data) {
        OpenSecretShopFailedNotice();
        return;
    }
    _shopData = std::move(data);
    SetUI();
}

void SecretShopUI::SetUI() {
    // The old rows go before the checks, so a second filling never adds to the first.
    ResetScroll();
    if (!_shopData || !_baseItem)
        return;
    const ItemDatas* items = GameBalance::itemData.get();
    for (const SecretShop& offer : _shopData->item) {
        // An offer whose item the table lacks has no icon, name or meaning here: it is left out.
        if (!items || !items->GetItem(offer.item_code))
            continue;
        engine::GameObject* row = engine::Object::Instantiate(_baseItem->GetGameObject());
        row->SetActive(true);
        // Without a list object the rows hang directly under the panel.
        row->SetParent(_listParent ? _listParent.Get() : GetGameObject(), false);
        // Placing each new row last keeps the rows in offer order.
        row->SetAsLastSibling();
        row->GetTransform()->SetLocalScale({1, 1, 1});
        auto* item = row->GetComponent<SecretShopItem>();
        if (!item)
            continue;
        item->_shopUI = this;
        item->SetItem(offer, _shopData->history);
        _shopItemList.emplace_back(item);
    }
    ShowTokens();
    // Stopped even when the new end date does not parse, so no countdown runs on towards an
    // earlier end.
    StopCoroutine("LeftTimeRoutine");
    if (const auto end = platform::DateTime::Parse(_shopData->endDate)) {
        // Set before the start, because the routine reads _endTime in its first pass.
        _endTime = *end;
        StartCoroutine("LeftTimeRoutine", LeftTimeRoutine());
    }
}

void SecretShopUI::ShowTokens() {
    const auto& money = GameData::GetInstance()->Money();
    // A balance that has not been loaded shows as 0.
    if (_tokenText)
        _tokenText->text = platform::Format("{0:#,0}", money ? money->hero_token : 0);
}

engine::Routine SecretShopUI::LeftTimeRoutine() {
    while (true) {
        // Past the end the countdown rests at zero rather than counting into negative parts.
        const platform::TimeSpan left =
            std::max(_endTime - GameData::GetInstance()->ServerTime(), platform::TimeSpan::Zero());
        // With 1 day, 2 hours and 5 minutes left this gives "01D 02H 05M". Seconds are dropped, so
        // the last minute already reads "00D 00H 00M".
        const std::string span = platform::Format("{0:D2}", left.Days()) + "D " +
                                 platform::Format("{0:D2}", left.Hours()) + "H " +
                                 platform::Format("{0:D2}", left.Minutes()) + "M";
        if (_timeText)
            _timeText->text = platform::Format(LocalManager::GetStr("20574"), span);
        co_await engine::WaitForSeconds(5.0);
    }
}

void SecretShopUI::ResetLiveOnUI(std::function<void()> answered) {
    engine::Ref<SecretShopUI> self(this);
    // Read without raising it: this request belongs to the showing under way and ends with it.
    const int showing = showing_;
    const bool sent =
        GameData::GetInstance()->Send(ShopRequests::RequestGetSecretShopList{},
                                      [self, showing, answered](const WebRequestPtr& www, bool ok) {
                                          if (self && self->showing_ == showing)
                                              self->CallbackSecretShopReset(www, ok);
                                          // Outside the check on purpose: the caller's action runs
                                          // even when the panel is gone or the showing is over, so
                                          // a caller that waits for it is not left hanging.
                                          if (answered)
                                              answered();
                                      });
    if (!sent && answered)
        answered();
}

void SecretShopUI::CallbackSecretShopReset(const WebRequestPtr& www, bool isSuccess) {
    auto data = isSuccess && www ? ShopRequests::ReadSecretShop(www->Text()) : std::nullopt;
    // Without a list from a first load there is nothing to put the new history into, so that case
    // is reported like a failed reply.
    if (!data || !_shopData) {
        OpenSecretShopFailedNotice();
        return;
    }
    // Only the purchases are new: the offers, their order and the end stay those of the first
    // load of this showing.
    _shopData->history = std::move(data->history);
    // Each row is refilled from the offer it already holds, so no row is built, dropped or moved.
    for (const auto& row : _shopItemList) {
        if (row)
            row->SetItem(row->_shopData, _shopData->history);
    }
    ShowTokens();
}

void SecretShopUI::ResetScroll() {
    for (const auto& row : _shopItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    _shopItemList.clear();
}

void SecretShopUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // Hiding the panel leads to OnDisable, which ends the showing and destroys the rows.
    GetGameObject()->SetActive(false);
}

void SecretShopUI::OnBackKey() {
    ClickBackBtn();
}
