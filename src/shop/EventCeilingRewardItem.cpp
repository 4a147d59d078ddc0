/*
 * Shows one milestone of an event gacha and sends the claim for it. SetItem copies the milestone
 * and the event's codes into the row, and a later press builds its request from those copies, so
 * the row has to be filled before it can be claimed. The answer, or a request that could not be
 * sent, ends in CallbackCeiling, which frees the lock, asks the hub to reload the tab and reports
 * the result.
 */
#include "shop/EventCeilingRewardItem.h"

#include <string>

#include "characters/CharacterLooks.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ReplyText.h"
#include "state/ShopRequests.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(EventCeilingRewardItem);

namespace {

constexpr float kCeilingIconBox = 60.0f;
// The event type whose claims reload the new pick-up tab; other types reload the hero gacha tab.
constexpr int kCeilingNewPickUpType = 8;

// Scales the longer side to 60 and keeps the proportions: a 120 x 80 sprite becomes 60 x 40, and a
// 50 x 100 one 30 x 60. A sprite with a side of zero or less is left alone, which also keeps the
// divisions valid.
void FitCeilingIcon(engine::Image& image) {
    const engine::Sprite* sprite = image.sprite.get();
    engine::RectTransform* rect = image.GetRectTransform();
    if (!sprite || !rect || sprite->Width() <= 0 || sprite->Height() <= 0)
        return;
    const auto w = static_cast<float>(sprite->Width());
    const auto h = static_cast<float>(sprite->Height());
    rect->SetSizeDelta(w > h ? glm::vec2(kCeilingIconBox, h * kCeilingIconBox / w)
                             : glm::vec2(w * kCeilingIconBox / h, kCeilingIconBox));
}

}  // namespace

void EventCeilingRewardItem::Reflect(engine::TypeBuilder<EventCeilingRewardItem>& builder) {
    builder.Child("_gachaCountText", &EventCeilingRewardItem::_gachaCountText, "GachaCount")
        .Child("_itemCountText", &EventCeilingRewardItem::_itemCountText, "ItemCount")
        .Child("_btnText", &EventCeilingRewardItem::_btnText, "ReceiveBtn/Text")
        .Child("_bubbleText", &EventCeilingRewardItem::_bubbleText, "Bubble/Text")
        .Child("_icon", &EventCeilingRewardItem::_icon, "Icon")
        .Child("_receiveBtn", &EventCeilingRewardItem::_receiveBtn, "ReceiveBtn");
}

void EventCeilingRewardItem::Awake() {
    engine::LinkChildren(*this);
}

void EventCeilingRewardItem::OnEnable() {
    if (_receiveBtn)
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveBtn(); });
}

void EventCeilingRewardItem::SetItem(const EventCeilingReward& reward,
                                     const std::vector<EventGachaUserInfo>& userInfo, int gachaCode,
                                     int eventType, int allGachaCount) {
    // Linked here as well, so that filling the row does not depend on Awake having run.
    engine::LinkChildren(*this);
    _reward = reward;
    _eventType = eventType;
    _gachaCode = gachaCode;
    if (_gachaCountText)
        _gachaCountText->text = std::to_string(reward.gacha_count);
    if (_itemCountText)
        _itemCountText->text = "X" + std::to_string(reward.reward_item_count);
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(reward.reward_item_code) : nullptr;
    if (_icon && item) {
        if (auto sprite = GameFunction::LoadItemImage(item)) {
            _icon->sprite = sprite;
            FitCeilingIcon(*_icon);
        }
    }
    // A milestone is matched to the player's rows by its pull count; without a matching row it
    // counts as not taken.
    bool taken = false;
    for (const EventGachaUserInfo& row : userInfo)
        taken = taken || (row.pick_count_idx == reward.gacha_count && row.is_take_reward == 1);
    // With a milestone of 50, a count of 50 reaches it and 49 does not; a taken one is not
    // reachable at any count.
    const bool reachable = !taken && allGachaCount >= reward.gacha_count;
    if (_btnText)
        _btnText->text = LocalManager::GetStr(taken ? "30010" : "20043");
    if (_receiveBtn) {
        // A claim under way keeps its button out of use until it has answered.
        _receiveBtn->interactable = reachable && !_claimLock.Held();
        // The picture follows reachable alone, so a reachable row keeps its yellow button while a
        // claim is still waiting.
        CharacterLooks::SetSprite(
            _receiveBtn->GetGameObject()->GetComponent<engine::Image>(),
            reachable ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton");
    }
    if (_bubbleText)
        _bubbleText->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
}

void EventCeilingRewardItem::ClickReceiveBtn() {
    if (!_claimLock.Take(_receiveBtn.Get()))
        return;
    // The row may be destroyed before the answer arrives, so the callback holds a reference it can
    // test rather than a plain this.
    engine::Ref<EventCeilingRewardItem> self(this);
    // pickedCount carries the milestone's own pull count, which tells the milestones apart, and
    // not the player's total.
    const bool sent = GameData::GetInstance()->Send(
        ShopRequests::UpdateEventCeiling{
            .gachaCode = _gachaCode, .eventType = _eventType, .pickedCount = _reward.gacha_count},
        [self](const WebRequestPtr& www) {
            if (self)
                self->CallbackCeiling(www);
        });
    if (!sent)
        CallbackCeiling(nullptr);
}

void EventCeilingRewardItem::CallbackCeiling(const WebRequestPtr& www) {
    // The server answers "1" for a reward it granted; anything else granted nothing.
    const bool granted = www && www->Succeeded() && ReplyIsOne(www->Text());
    _claimLock.Release();
    // A granted milestone stays out of use until the reloaded rows say it is taken.
    if (granted && _receiveBtn)
        _receiveBtn->interactable = false;
    // Without a hub there is neither reload nor notice, but the lock has already been released by
    // then.
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    // The rows show the server's state in every case.
    if (_eventType == kCeilingNewPickUpType)
        hub->EventNewPickUpReset();
    else
        hub->EventHeroGachaReset();
    if (granted)
        hub->OpenNopticePopup(LocalManager::GetStr("25071"), LocalManager::GetStr("20001"),
                              nullptr);
    else
        hub->OpenRequestFailedNotice();
}
