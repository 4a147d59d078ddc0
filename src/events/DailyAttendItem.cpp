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

const ItemData* DailyAttendItemRow(int code) {
    return GameBalance::itemData ? GameBalance::itemData->GetItem(code) : nullptr;
}

}  // namespace

void DailyAttendItem::Reflect(engine::TypeBuilder<DailyAttendItem>& builder) {
    builder.Child("_bgImage", &DailyAttendItem::_bgImage, "Bg")
        .Child("_bgBtn", &DailyAttendItem::_bgBtn, "Bg")
        .Child("_itemIcon", &DailyAttendItem::_itemIcon, "Icon")
        .Child("_dayText", &DailyAttendItem::_dayText, "DayText")
        .Child("_countText", &DailyAttendItem::_countText, "CountText")
        .Child("_bubbleText", &DailyAttendItem::_bubbleText, "Bubble/Text")
        .Child("_stampObj", &DailyAttendItem::_stampObj, "Stamp")
        .Child("_todayFrame", &DailyAttendItem::_todayFrame, "TodayFrame")
        .Field("_grayBgSpr", &DailyAttendItem::_grayBgSpr);
}

void DailyAttendItem::Init() {
    if (_inited)
        return;
    _inited = true;
    engine::LinkChildren(*this);
    if (_bgImage)
        _normalBgSpr = _bgImage->sprite;
}

void DailyAttendItem::SetReceivedLook(bool isReceived) {
    if (_stampObj)
        _stampObj->SetActive(isReceived);
    if (_bgImage) {
        _bgImage->sprite = isReceived ? _grayBgSpr : _normalBgSpr;
        _bgImage->material = nullptr;
    }
    if (_itemIcon) {
        _itemIcon->GetGameObject()->SetActive(!isReceived);
        _itemIcon->material = nullptr;
    }
    if (_countText)
        _countText->GetGameObject()->SetActive(!isReceived);
}

void DailyAttendItem::SetRewardLook() {
    const ItemData* item = DailyAttendItemRow(_reward.reward_item_code);
    if (_itemIcon) {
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
    _reward = reward;
    _day = day;
    _isReceivable = isReceivable;
    if (_bgBtn)
        _bgBtn->interactable = isReceivable;
    SetReceivedLook(isReceived);
    if (_todayFrame)
        _todayFrame->SetActive(serialCount == day);
    if (_dayText)
        _dayText->text = std::to_string(day);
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
    _reward = EventDailyInfo{};
    for (const UserEventData& row : GameData::GetInstance()->CurrentEventData()) {
        if (row.event_type == kDailyAttendEventType) {
            _reward.reward_item_code = row.special_setting_1;
            _reward.reward_item_count = row.special_setting_2;
        }
    }
    SetRewardLook();
    if (!isReceived && day >= kDailyAttendBonusDay)
        StartCoroutine("Recieve", Recieve());
}

engine::Routine DailyAttendItem::Recieve() {
    co_await engine::WaitForSeconds(kDailyAttendClaimDelay);
    ReceiveAttendance();
}

void DailyAttendItem::ReceiveAttendance() {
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

void DailyAttendItem::RecevieNoticeCallback(const WebRequestPtr&, bool isSuceess) {
    if (!isSuceess)
        return;
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->EventDailyReset();
        hub->LobbyNoticeReset();
    }
}
