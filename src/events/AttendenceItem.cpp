/*
 * Fills one day cell of the 30-day page and turns a tap or a short wait into a claim. SetItem
 * stores the reward, the day and the callback that both ways of claiming read later, so it has to
 * run before either can do anything. The coroutine and the tap end in the same callback, and a tap
 * cancels the coroutine first.
 */
#include "events/AttendenceItem.h"

#include <string>
#include <utility>

#include "engine/core/Reflection.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(AttendenceItem);

namespace {

// How long a receivable cell waits before it claims by itself.
constexpr double kAttendanceAutoClaimDelay = 0.5;

}  // namespace

void AttendenceItem::Reflect(engine::TypeBuilder<AttendenceItem>& builder) {
    builder.Base<AttendDayCell>();
}

void AttendenceItem::OnEnable() {
    Init();
    if (_bgBtn)
        BindWhileEnabled(_bgBtn->onClick, [this] { ClickItem(); });
}

void AttendenceItem::SetItem(const AttendanceReward& reward, int day, int serialCount,
                             bool isReceivable, bool isReceived, ClaimCallback callback,
                             bool autoClaim) {
    Init();
    _reward = reward;
    _day = day;
    _isReceivable = isReceivable;
    _callback = std::move(callback);
    // A refill replaces the claim a former fill was waiting to make.
    StopCoroutine("RecieveReward");

    SetReceivedLook(isReceived);
    SetDayLook(day, serialCount);

    if (_itemIcon) {
        if (auto sprite = GameFunction::LoadItemImage(reward.item_code)) {
            _itemIcon->sprite = std::move(sprite);
            RewardIcon::FitToHeight(*_itemIcon);
        }
    }
    if (_countText)
        _countText->text = "X" + platform::Format("{0:#,0}", reward.item_count);
    if (_bubbleText) {
        // A table that is not there or an item it lacks empties the bubble, so a refill does not
        // keep the former reward's name.
        const ItemData* item =
            GameBalance::itemData ? GameBalance::itemData->GetItem(reward.item_code) : nullptr;
        _bubbleText->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
    }

    // Started last, once the fields the routine reads after its wait hold this fill's values. The
    // name must match the one given to StopCoroutine here and in ClickItem.
    if (isReceivable && autoClaim)
        StartCoroutine("RecieveReward", RecieveReward());
}

engine::Routine AttendenceItem::RecieveReward() {
    co_await engine::WaitForSeconds(kAttendanceAutoClaimDelay);
    if (_isReceivable && _callback)
        _callback(_day, _reward);
}

void AttendenceItem::ClickItem() {
    if (!_isReceivable || !_callback)
        return;
    // The tap is this fill's claim: the cell does not claim a second time by itself.
    StopCoroutine("RecieveReward");
    _callback(_day, _reward);
}
