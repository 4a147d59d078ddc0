/*
 * Draws one milestone row from the state it is given and claims the row's reward. SetItem stores
 * the milestone and the hero flag, and the claim and the reward lookups read them later. A tap
 * sends the claim through ClickItem, and the reply goes to RecevieAttendanceCallback, which reads
 * the receivable state again if the claim's result allows it.
 */
#include "events/GrowUpItem.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "events/EventClaim.h"
#include "events/GrowUpItemDetail.h"
#include "platform/Format.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GrowUpItem);

void GrowUpItem::Reflect(engine::TypeBuilder<GrowUpItem>& builder) {
    builder.Child("_bgImage", &GrowUpItem::_bgImage, "Bg")
        .Child("_bgBtn", &GrowUpItem::_bgBtn, "Bg")
        .Child("_titleText", &GrowUpItem::_titleText, "Title")
        .Child("_badge", &GrowUpItem::_badge, "Notice")
        .Child("_stampObj", &GrowUpItem::_stampObj, "Stamp")
        .Child("_reward1", &GrowUpItem::_reward1, "Reward1")
        .Child("_reward2", &GrowUpItem::_reward2, "Reward2")
        .Field("_grayMat", &GrowUpItem::_grayMat);
}

void GrowUpItem::Awake() {
    engine::LinkChildren(*this);
}

void GrowUpItem::OnEnable() {
    if (_bgBtn)
        BindWhileEnabled(_bgBtn->onClick, [this] { ClickItem(); });
}

// One milestone record carries both a hero and a unit reward; the flag stored by SetItem picks the
// one this row shows and claims.
int GrowUpItem::RewardCode() const {
    return _isHero ? _info.hero_reward_item_code : _info.unit_reward_item_code;
}

int GrowUpItem::RewardCount() const {
    return _isHero ? _info.hero_reward_item_count : _info.unit_reward_item_count;
}

void GrowUpItem::SetItem(const EventGrowUpInfo& info, bool isReceivable, bool isReceived,
                         bool isHero) {
    engine::LinkChildren(*this);
    _info = info;
    _isHero = isHero;
    if (_titleText)
        _titleText->text = platform::Format(LocalManager::GetStr("25081"), info.char_level);
    if (_badge)
        _badge->SetActive(isReceivable);
    if (_bgBtn)
        _bgBtn->interactable = isReceivable;
    if (_stampObj)
        _stampObj->SetActive(isReceived);
    // Null unless the reward was claimed. It is assigned in both cases, so binding the row again
    // does not leave an earlier grey behind.
    const auto material = isReceived ? _grayMat : nullptr;
    if (_bgImage)
        _bgImage->material = material;
    for (GrowUpItemDetail* slot : {_reward1.Get(), _reward2.Get()}) {
        if (!slot)
            continue;
        // Init links the slot's icon, so it has to come before the test of _itemIcon; on a slot
        // not linked yet the icon would be skipped.
        slot->Init();
        if (slot->_itemIcon) {
            // On a receivable row a tap anywhere reaches the row's button.
            slot->_itemIcon->raycastTarget = !isReceivable;
            slot->_itemIcon->material = material;
        }
    }
    if (_reward2)
        _reward2->GetGameObject()->SetActive(false);
    if (_reward1) {
        _reward1->SetItem(RewardCode(), RewardCount());
        _reward1->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, -23.3f, 0.0f});
    }
}

void GrowUpItem::ClickItem() {
    // The rows are destroyed when the page is hidden, which can happen before the reply arrives.
    // The reference lets the reply find that out and do nothing.
    engine::Ref<GrowUpItem> self(this);
    // Hero is sent as 1 and unit as 0, the same coding the user's entries are matched by when the
    // rows are built.
    GameData::GetInstance()->Send(
        EventRequests::ReceiveEventGrowUpReward{.unitOrHero = _isHero ? 1 : 0,
                                                .reqLevel = _info.char_level},
        [self](const WebRequestPtr& www, bool ok) {
            if (self)
                self->RecevieAttendanceCallback(www, ok);
        });
}

void GrowUpItem::RecevieAttendanceCallback(const WebRequestPtr&, bool isSuceess) {
    // The row stays receivable after a claim that did not go through; the player hears of it.
    if (EventClaim::ShowResult(isSuceess, RewardCode(), RewardCount()))
        EventClaim::ReadReceivable(*this);
}

void GrowUpItem::RecevieNoticeCallback(const WebRequestPtr&, bool isSuceess) {
    // A failed read leaves the hub's event page and notices as they are.
    if (!isSuceess)
        return;
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->EventGrowUpReset();
        hub->LobbyNoticeReset();
    }
}
