/*
 * Shows one attendance cell, a day or the bonus, and claims its reward without a tap. SetItem and
 * SetSpecialItem store the reward, set the look and, if a claim is due, start Recieve, which waits
 * and then sends the request. The reply comes back to RecevieAttendanceCallback, which shows the
 * result from the stored reward.
 */
#include "events/DailyAttendItem.h"

#include <string>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "events/EventClaim.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(DailyAttendItem);

namespace {

constexpr double kDailyAttendClaimDelay = 0.5;
constexpr int kDailyAttendEventType = 1;
// The bonus pays once the player has passed the seventh day.
constexpr int kDailyAttendBonusDay = 8;

// Null while the item table is not there, so callers test the row before they use it.
const ItemData* DailyAttendItemRow(int code) {
    return GameBalance::itemData ? GameBalance::itemData->GetItem(code) : nullptr;
}

}  // namespace

void DailyAttendItem::Reflect(engine::TypeBuilder<DailyAttendItem>& builder) {
    builder.Base<AttendDayCell>();
}

void DailyAttendItem::SetRewardLook() {
    const ItemData* item = DailyAttendItemRow(_reward.reward_item_code);
    if (_itemIcon) {
        // If the item exists but its image does not load, the test below fails and the icon keeps
        // its former sprite.
        auto sprite = item ? GameFunction::LoadItemImage(item) : nullptr;
        if (sprite || !item) {
            // A cell without a reward item shows no icon left from a former fill.
            _itemIcon->sprite = std::move(sprite);
            RewardIcon::FitToHeight(*_itemIcon);
        }
    }
    if (_countText)
        _countText->text =
            item ? "X" + platform::Format("{0:#,0}", _reward.reward_item_count) : std::string();
    if (_bubbleText)
        _bubbleText->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
}

void DailyAttendItem::SetItem(const EventDailyInfo& reward, int serialCount, int day,
                              bool isReceivable, bool isReceived) {
    Init();
    // Stored before the look is set: SetRewardLook reads it now, and the claim's reply reads it
    // again for the result.
    _reward = reward;
    _day = day;
    _isReceivable = isReceivable;
    if (_bgBtn)
        _bgBtn->interactable = isReceivable;
    SetReceivedLook(isReceived);
    SetDayLook(day, serialCount);
    SetRewardLook();
    if (isReceivable)
        StartCoroutine("Recieve", Recieve());
}

void DailyAttendItem::SetSpecialItem(bool isReceived, int day) {
    Init();
    _isReceivable = false;
    if (_bgBtn)
        _bgBtn->interactable = false;
    SetReceivedLook(isReceived);
    // Cleared before the search, so a reward from an earlier fill cannot remain when no row
    // matches.
    _reward = EventDailyInfo{};
    for (const UserEventData& row : GameData::GetInstance()->CurrentEventData()) {
        // The loop does not stop at a match: if several rows match, the last one sets the reward.
        if (row.event_type == kDailyAttendEventType) {
            _reward.reward_item_code = row.special_setting_1;
            _reward.reward_item_count = row.special_setting_2;
        }
    }
    SetRewardLook();
    // Day 7 does not claim yet, day 8 does. The page passes day 0 along with a received bonus,
    // which fails both tests.
    if (!isReceived && day >= kDailyAttendBonusDay)
        StartCoroutine("Recieve", Recieve());
}

engine::Routine DailyAttendItem::Recieve() {
    co_await engine::WaitForSeconds(kDailyAttendClaimDelay);
    ReceiveAttendance();
}

void DailyAttendItem::ReceiveAttendance() {
    // The callback holds a Ref and tests it, so a reply that arrives after the cell is gone is
    // dropped.
    engine::Ref<DailyAttendItem> self(this);
    GameData::GetInstance()->Send(EventRequests::ReceiveEventAttendanceRewardFromServer{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->RecevieAttendanceCallback(www, ok);
                                  });
}

void DailyAttendItem::RecevieAttendanceCallback(const WebRequestPtr&, bool isSuceess) {
    // A claim that did not go through changes nothing: the player hears of it.
    if (EventClaim::ShowResult(isSuceess, _reward.reward_item_code, _reward.reward_item_count))
        EventClaim::ReadReceivable(*this);
}

// Looks the hub up when the reply arrives; without a hub there is nothing to refresh.
void DailyAttendItem::RecevieNoticeCallback(const WebRequestPtr&, bool isSuceess) {
    if (!isSuceess)
        return;
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->EventDailyReset();
        hub->LobbyNoticeReset();
    }
}
