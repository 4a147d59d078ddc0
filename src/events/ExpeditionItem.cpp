/*
 * Drives a slot of the expedition screen through unlocking, sending, waiting and collecting. SetUI
 * loads the offer first, because it stops the countdown and clears the running expedition;
 * SetReward, SetButton and SetUserInfo then add to it. The last two choose a state for ApplyState,
 * and ClickBtn acts on that stored state. Unlocking and collecting go to the server under
 * _btnLock, which is held until the reply and the reads started from it are done. Server callbacks
 * reach the slot through an engine::Ref that is tested first, since the slot may be gone by then.
 */
#include "events/ExpeditionItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common_ui/GeneralRewardItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "events/ExpeditionLook.h"
#include "events/ExpeditionResultPopup.h"
#include "events/ExpeditionStartPopup.h"
#include "events/ExpeditionUI.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ExpeditionItem);

void ExpeditionItem::Reflect(engine::TypeBuilder<ExpeditionItem>& builder) {
    builder.Field("_startPopup", &ExpeditionItem::_startPopup)
        .Field("_resultPopup", &ExpeditionItem::_resultPopup)
        .Child("_nameText", &ExpeditionItem::_nameText, "NameText")
        .Child("_timeText", &ExpeditionItem::_timeText, "TimeText")
        .Child("_heroCountText", &ExpeditionItem::_heroCountText, "HeroCountText")
        .Child("_elementIcon", &ExpeditionItem::_elementIcon, "Elemental")
        .Child("_button", &ExpeditionItem::_button, "Button")
        .Child("_buttonText", &ExpeditionItem::_buttonText, "Button/Text")
        .Child("_priceObj", &ExpeditionItem::_priceObj, "Button/PriceText")
        .Child("_priceIcon", &ExpeditionItem::_priceIcon, "Button/PriceText/Icon")
        .Child("_priceText", &ExpeditionItem::_priceText, "Button/PriceText/Text")
        .Child("_noticeObj", &ExpeditionItem::_noticeObj, "Button/Notice")
        .Child("_reward1", &ExpeditionItem::_reward1, "Rewards/Reward_1")
        .Child("_reward2", &ExpeditionItem::_reward2, "Rewards/Reward_2")
        .Child("_reward3", &ExpeditionItem::_reward3, "Rewards/Reward_3")
        .Child("_reward4", &ExpeditionItem::_reward4, "Rewards/Reward_4");
}

namespace {

void ShowExpeditionPart(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

void OpenExpeditionFailedNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice();
}

}  // namespace

void ExpeditionItem::Awake() {
    engine::LinkChildren(*this);
    for (GeneralRewardItem* cell : Rewards()) {
        if (cell)
            cell->GetGameObject()->SetActive(false);
    }
    // The layout's own sprites are kept before SetUI or ApplyState can replace them.
    // _elementTemplate is handed to ElementSprite, and _priceIconTemplate is the icon for a price
    // type other than "r" or "g".
    if (_elementIcon)
        _elementTemplate = _elementIcon->sprite;
    if (_priceIcon)
        _priceIconTemplate = _priceIcon->sprite;
}

void ExpeditionItem::OnEnable() {
    if (_button)
        BindWhileEnabled(_button->onClick, [this] { ClickBtn(); });
}

std::array<GeneralRewardItem*, 4> ExpeditionItem::Rewards() const {
    return {_reward1.Get(), _reward2.Get(), _reward3.Get(), _reward4.Get()};
}

void ExpeditionItem::SetUI(const ExpeditionInfo& eData) {
    // The countdown is stopped first, since it would overwrite the duration in _timeText on its
    // next pass. Emptying _userInfo below drops the previous expedition's success rate.
    StopCoroutine("LeftTImeCalRoutine");
    _expeditionInfo = eData;
    _userInfo = ExpeditionUserInfo{};
    if (_nameText)
        _nameText->text = LocalManager::GetStr(std::to_string(eData.string_code));
    if (_heroCountText)
        _heroCountText->text = ExpeditionLook::HeroCountText(eData);
    if (_timeText)
        _timeText->text = std::to_string(eData.expedition_duration) + LocalManager::GetStr("20041");
    if (_elementIcon)
        _elementIcon->sprite =
            ExpeditionLook::ElementSprite(eData.hero_specificity, _elementTemplate);
    // The slot may have shown another expedition: its rewards go before the new ones show.
    for (GeneralRewardItem* cell : Rewards()) {
        if (cell)
            cell->GetGameObject()->SetActive(false);
    }
}

void ExpeditionItem::SetReward(const ExpeditionRewardInfo& rewardInfo, int rewardNum) {
    // The lookup gives both the cell and the item to show in it; without a result the cells stay
    // as they are.
    const auto found =
        ExpeditionLook::FindRewardCell(Rewards(), rewardNum, rewardInfo.reward_item_code);
    if (!found)
        return;
    GeneralRewardItem* cell = found->cell;
    cell->GetGameObject()->SetActive(true);
    cell->SetItem(*found->item, "");
}

// Call it after SetUI: the Open look takes its price from _expeditionInfo.
void ExpeditionItem::SetButton(bool opened) {
    ApplyState(opened ? ExpeditionButtonState::Start : ExpeditionButtonState::Open);
}

// _endTime is set before the state and the countdown that depend on it. The old routine is stopped
// under the same name before a new one starts, so that two countdowns do not write the same text.
void ExpeditionItem::SetUserInfo(const ExpeditionUserInfo& userInfo) {
    _userInfo = userInfo;
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    // An end that does not read counts as reached: the server decides at the collection.
    _endTime = platform::DateTime::Parse(userInfo.expire_date).value_or(now);
    const bool running = (_endTime - now).TotalSeconds() > 0;
    ApplyState(running ? ExpeditionButtonState::Quick : ExpeditionButtonState::Complete);
    StopCoroutine("LeftTImeCalRoutine");
    StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());
}

void ExpeditionItem::ApplyState(ExpeditionButtonState state) {
    btnState = state;
    struct Look {
        const char* sprite;
        bool enabled;
        bool price;
        bool notice;
        const char* label;
    };
    // The rows follow the values of ExpeditionButtonState: Start 0, Open 1, Quick 2, Complete 3. A
    // new or moved state needs its row at the same place, as the value is the index. Quick is the
    // row that turns the button off, Open the one that shows the price.
    static constexpr Look kLooks[] = {
        {"Sprites/Common/Post_YellowButton", true, false, false, "20611"},
        {"Sprites/Shop/Shop_GachaButton", true, true, false, "20612"},
        {"Sprites/Common/DisableButton", false, false, false, "20617"},
        {"Sprites/Common/Post_YellowButton", true, false, true, "20613"},
    };
    const Look& look = kLooks[static_cast<int>(state)];
    if (_button) {
        _button->interactable = look.enabled;
        if (auto* image = _button->GetGameObject()->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>(look.sprite);
    }
    ShowExpeditionPart(_priceObj, look.price);
    ShowExpeditionPart(_noticeObj, look.notice);
    if (_buttonText) {
        _buttonText->text = LocalManager::GetStr(look.label);
        // Open moves the label by -14.5 while the price shares the button; the other states put it
        // back to 0, as the slot may have been locked before.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(_buttonText->GetTransform()))
            rect->SetAnchoredPosition(state == ExpeditionButtonState::Open ? glm::vec2(0, -14.5f)
                                                                           : glm::vec2(0, 0));
    }
    if (state != ExpeditionButtonState::Open)
        return;
    const std::string& type = _expeditionInfo.open_price_type;
    // The icon is set in all three branches, so a slot that earlier showed another currency does
    // not keep its icon.
    if (_priceIcon) {
        if (type == "r")
            _priceIcon->sprite =
                engine::Resources::Load<engine::Sprite>("Sprites/Shop/Shop_GemIcon1");
        else if (type == "g")
            _priceIcon->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Shop/Shop_Items");
        else
            _priceIcon->sprite = _priceIconTemplate;
    }
    // The format groups thousands: 12500 becomes 12,500.
    if (_priceText)
        _priceText->text = platform::Format("{0:#,0}", _expeditionInfo.open_price_count);
}

// Reads the server clock afresh on each pass instead of counting down, so late wake-ups do not add
// up. When the end passes, Quick turns to Complete once, because the state no longer matches on
// the next pass. The loop goes on until it is stopped, with negative parts held at zero: 3725
// seconds left gives 01:02:05, a passed end 00:00:00.
engine::Routine ExpeditionItem::LeftTImeCalRoutine() {
    while (true) {
        const platform::TimeSpan left = _endTime - GameData::GetInstance()->ServerTime();
        if (left.TotalSeconds() <= 0 && btnState == ExpeditionButtonState::Quick)
            ApplyState(ExpeditionButtonState::Complete);
        if (_timeText)
            _timeText->text =
                platform::Format("{0:D2}:{1:D2}:{2:D2}", std::max(0, left.Hours()),
                                 std::max(0, left.Minutes()), std::max(0, left.Seconds()));
        co_await engine::WaitForSeconds(1.0);
    }
}

void ExpeditionItem::ClickBtn() {
    switch (btnState) {
        case ExpeditionButtonState::Start: {
            if (!_startPopup)
                return;
            _startPopup->GetGameObject()->SetActive(true);
            static const std::vector<ExpeditionUserDeck> kNoDeck;
            const ExpeditionInfoData* data =
                _expeditionUI ? &_expeditionUI->_expeditionData : nullptr;
            _startPopup->SetUI(_expeditionInfo, data ? data->userDeck : kNoDeck);
            if (data) {
                // Rows belong to the expedition by reward_idx, and reward_num names the cell. For
                // reward_idx 7, the rows (7, 1) and (7, 2) are passed on and (8, 1) is skipped.
                for (const ExpeditionRewardInfo& row : data->rewardInfo) {
                    if (row.reward_idx == _expeditionInfo.reward_idx)
                        _startPopup->SetReward(row, row.reward_num);
                }
            }
            _startPopup->SetRewardPosition();
            return;
        }
        case ExpeditionButtonState::Open:
            ClickUnlock();
            return;
        case ExpeditionButtonState::Quick:
            return;
        case ExpeditionButtonState::Complete: {
            if (!_btnLock.Take())
                return;
            engine::Ref<ExpeditionItem> self(this);
            const bool sent = GameData::GetInstance()->Send(
                AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = _expeditionInfo.idx,
                                                            .completePrice = 0},
                [self](const WebRequestPtr& www, bool ok) {
                    if (self)
                        self->CallbackComplete(www, ok);
                });
            // CallbackComplete normally gives the lock back; when the request was not sent it has
            // to happen here, or later presses would be dropped.
            if (!sent) {
                _btnLock.Release();
                OpenExpeditionFailedNotice();
            }
            return;
        }
    }
}

// The lock is tested but not taken, because the player may still decline in the popup;
// SendPurchase takes it after the confirmation.
void ExpeditionItem::ClickUnlock() {
    if (_btnLock.Held())
        return;
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    const std::string& type = _expeditionInfo.open_price_type;
    const std::int64_t price = _expeditionInfo.open_price_count;
    GameData* data = GameData::GetInstance();
    engine::Ref<ExpeditionItem> self(this);
    // A shortage never reaches the server: it offers the way to the shop instead.
    auto toShop = [self](bool jewels) {
        if (LobbyHub* h = LobbyHub::Find())
            jewels ? h->OnShopToJewel() : h->OnShopToGold();
        if (self && self->_expeditionUI)
            self->_expeditionUI->GetGameObject()->SetActive(false);
    };
    // Holding 250 jewels against a price of 300 opens the shop offer, while exactly 300 goes on to
    // the confirmation. A price type other than "r" or "g" is not compared here.
    if (type == "r" && data->Cash() < price) {
        hub->OpenCheckPopup(LocalManager::GetStr("20516"), LocalManager::GetStr("20295"),
                            LocalManager::GetStr("20001"), [toShop] { toShop(true); });
        return;
    }
    if (type == "g" && data->Coin() < price) {
        hub->OpenCheckPopup(LocalManager::GetStr("20515"), LocalManager::GetStr("20295"),
                            LocalManager::GetStr("20001"), [toShop] { toShop(false); });
        return;
    }
    // The number plus the currency's text, if it has one, fills the placeholder of text 20622.
    std::string amount = std::to_string(price);
    if (type == "r")
        amount += LocalManager::GetStr("90083");
    else if (type == "g")
        amount += LocalManager::GetStr("90082");
    hub->OpenCheckPopup(platform::Format(LocalManager::GetStr("20622"), amount),
                        LocalManager::GetStr("20001"), LocalManager::GetStr("20002"), [self] {
                            if (self)
                                self->SendPurchase();
                        });
}

void ExpeditionItem::SendPurchase() {
    if (!_btnLock.Take())
        return;
    engine::Ref<ExpeditionItem> self(this);
    const bool sent = GameData::GetInstance()->Send(
        AdventureRequests::UpdateExpeditionPurchase{.expeditionIdx = _expeditionInfo.idx},
        [self](const WebRequestPtr& www, bool ok) {
            if (self)
                self->CallbackPurchase(www, ok);
        });
    if (!sent) {
        _btnLock.Release();
        OpenExpeditionFailedNotice();
    }
}

// A successful reply that cannot be read is handled like a refused one. That path uses Release
// because no further read has been announced.
void ExpeditionItem::CallbackPurchase(const WebRequestPtr& reply, bool isSuccess) {
    const std::optional<ExpeditionUserPurchase> purchase =
        isSuccess && reply ? AdventureRequests::ReadExpeditionPurchase(reply->Text())
                           : std::nullopt;
    if (!purchase) {
        _btnLock.Release();
        OpenExpeditionFailedNotice();
        return;
    }
    if (_expeditionUI)
        _expeditionUI->SetUserPurchase(*purchase);
    // The price is not taken here: the money the server now holds is read.
    engine::Ref<ExpeditionItem> self(this);
    // Await(1) announces the money read before it is started, and that read owes one Answered:
    // from its callback, or right below when it was not sent. The Answered at the end stands for
    // the purchase reply itself, so the button is free again once both are done.
    _btnLock.Await(1);
    const bool sent =
        GameData::GetInstance()->GetMoneyInfoFromServer([self](const WebRequestPtr& www, bool ok) {
            if (LobbyHub* hub = LobbyHub::Find())
                hub->ResetTopUI(www, ok);
            if (self)
                self->_btnLock.Answered();
        });
    if (!sent)
        _btnLock.Answered();
    _btnLock.Answered();
}

void ExpeditionItem::CallbackComplete(const WebRequestPtr& reply, bool isSuccess) {
    const std::optional<ExpeditionCompleteRewardData> rewards =
        isSuccess && reply ? AdventureRequests::ReadExpeditionComplete(reply->Text())
                           : std::nullopt;
    if (rewards) {
        // The popup is filled before the reload below: SetUI empties _userInfo, and the success
        // rate would be lost if the slot were filled again first.
        if (_resultPopup) {
            _resultPopup->GetGameObject()->SetActive(true);
            _resultPopup->SetUI(_userInfo.success_rate, _expeditionInfo.string_code, *rewards);
        }
    } else {
        // Refused or failed: nothing was granted, the slot stays ready to collect.
        OpenExpeditionFailedNotice();
    }
    engine::Ref<ExpeditionItem> self(this);
    auto answered = [self] {
        if (self)
            self->_btnLock.Answered();
    };
    // The expedition data is loaded again after a refusal too, so that the screen follows the
    // server's state.
    _btnLock.Await(1);
    if (_expeditionUI)
        _expeditionUI->ExpeditionDataLoad(answered);
    else
        _btnLock.Answered();
    // Pets and money are read again when a reward was granted. Both reads are announced before
    // they are sent, and each owes one Answered, from its callback or from the branch for an
    // unsent request.
    if (rewards) {
        GameData* data = GameData::GetInstance();
        _btnLock.Await(2);
        if (!data->Send(UserRequests::RequestGetPetList{},
                        [answered](const WebRequestPtr&) { answered(); }))
            _btnLock.Answered();
        if (!data->GetMoneyInfoFromServer([answered](const WebRequestPtr& www, bool ok) {
                if (LobbyHub* hub = LobbyHub::Find())
                    hub->ResetTopUI(www, ok);
                answered();
            }))
            _btnLock.Answered();
    }
    // Closes the reply itself. A granted reward makes four Answered in all, for three announced
    // reads and the reply; a refusal makes two, for the reload and the reply.
    _btnLock.Answered();
}
