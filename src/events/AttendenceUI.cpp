/*
 * Runs the event window: it asks the server for event information, builds tabs for the open events
 * and shows one page at a time. A showing starts in OnEnable, which selects the 30-day page unless
 * a shortcut is pending and then sends the request; the reply stores the information, creates the
 * tabs and follows the shortcut. Tab presses lead to Select, which switches the pages and refills
 * the one shown from the held information. Claims of the 30-day page pass through one lock, and
 * their reply refills the cells. Hiding the window destroys the event tabs but keeps the
 * information.
 */
#include "events/AttendenceUI.h"

#include <string>

#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyHub.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/AttendenceItem.h"
#include "events/DailyAttendEvent.h"
#include "events/GrowUpEvent.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "shop/HeroGachaEvent.h"
#include "shop/NewPickUpEvent.h"
#include "shop/PickUpEvent.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(AttendenceUI);

namespace {

// The event tabs' places in the strip, by creation order.
constexpr float kEventTabX[AttendenceUI::kMaxEventTabs] = {-75.0f, 75.0f, 225.0f};
constexpr float kEventTabY = 375.4f;

// The event types in tab priority, with the label of each one's tab.
struct AttendenceEventType {
    int type;
    const char* label;
    void (AttendenceUI::*act)();
};
// A type added here also needs its case in AttendenceAble, or it gets no tab, and its page and
// refill in Select, or its tab shows an empty window.
constexpr AttendenceEventType kAttendenceEventTypes[] = {
    {1, "25067", &AttendenceUI::OnClickDailyEvent},
    {2, "25068", &AttendenceUI::OnClickGrowUpGacha},
    {3, "25069", &AttendenceUI::OnClickPickUpGacha},
    {7, "25171", &AttendenceUI::OnClickHeroGacha},
    {8, "25177", &AttendenceUI::OnClickNewPickUpGacha},
};

// Reads the flag from the block that belongs to the type. A type without a case gives 0, and
// CreateTabs makes a tab only for a flag of exactly 1.
int AttendenceAble(const EventInfoData& info, int type) {
    switch (type) {
        case 1:
            return info.type1.isEventAble;
        case 2:
            return info.type2.isEventAble;
        case 3:
            return info.type3.isEventAble;
        case 7:
            return info.type7.isEventAble;
        case 8:
            return info.type8.isEventAble;
        default:
            return 0;
    }
}

// Accepts a null tab, so callers can pass the result of EventTab without checking whether that
// event has a tab in this showing.
void ShowAttendenceBadge(GeneralTabUI* tab, bool on) {
    if (!tab)
        return;
    if (engine::GameObject* notice = tab->GetGameObject()->FindChild("Notice"))
        notice->SetActive(on);
}

}  // namespace

void AttendenceUI::Reflect(engine::TypeBuilder<AttendenceUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_28DayTab", &AttendenceUI::_28DayTab, "Tabs/Tab28Day")
        .Child("_28DayPage", &AttendenceUI::_28DayPage, "Pages/Day28")
        .Child("_dailyAttendEvent", &AttendenceUI::_dailyAttendEvent, "Pages/DailyAttendEvent")
        .Child("_growUpEvent", &AttendenceUI::_growUpEvent, "Pages/GrowUpEvent")
        .Child("_pickUpEvent", &AttendenceUI::_pickUpEvent, "Pages/PickUpEvent")
        .Child("_heroGachaEvent", &AttendenceUI::_heroGachaEvent, "Pages/HeroGachaEvent")
        .Child("_newPickUpEvent", &AttendenceUI::_newPickUpEvent, "Pages/NewPickUpEvent")
        .Child("_tabTemplate", &AttendenceUI::_tabTemplate, "Tabs/TabTemplate")
        .Child("_tabContainer", &AttendenceUI::_tabContainer, "Tabs/EventTabs");
}

void AttendenceUI::Awake() {
    LobbyWindow::Awake();
    engine::LinkChildren(*this);
    // Comes after the linking because the cells are looked up under _28DayPage.
    FindCells();
}

// A list already filled is kept, so SetRewards28Day can call this again in case the page was
// missing at Awake. A cell that is not found still takes its place as a null entry; without it the
// later days would shift, and day n would no longer be at index n - 1.
void AttendenceUI::FindCells() {
    if (!_day28Items.empty() || !_28DayPage)
        return;
    for (int day = 1; day <= kDayCells; ++day) {
        engine::GameObject* cell = _28DayPage->FindChild("AttendencItem" + std::to_string(day));
        _day28Items.emplace_back(cell ? cell->GetComponent<AttendenceItem>() : nullptr);
    }
}

void AttendenceUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Has to change before RequestGetEventInfo below captures it, so that replies to earlier
    // showings can be told from this one's.
    ++_showing;
    // Reset before the 30-day page is filled: SetRewards28Day passes the opposite of this flag as
    // autoClaim, so each showing may claim by itself once.
    _claimSent = false;
    // With a shortcut pending no page is chosen here; CallbackEventInfo does it when the reply
    // arrives.
    if (!_shortCutOn)
        OnClick28DayTab();
    if (_28DayTab) {
        if (auto* button = _28DayTab->GetGameObject()->GetComponent<engine::Button>())
            BindWhileEnabled(button->onClick, [this] { OnClick28DayTab(); });
    }
    if (LobbyHub* hub = LobbyHub::Find())
        hub->PauseShipAnim();
    RequestGetEventInfo();
}

void AttendenceUI::OnDisable() {
    LobbyWindow::OnDisable();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResumeShipAnim();
    // The held information outlives the tabs, and the next showing's reply builds them again from
    // it.
    ResetTabs();
}

// Only records the wish. Called before the window is enabled, it keeps OnEnable from selecting the
// 30-day page first.
void AttendenceUI::EventShortCut(int eventId) {
    _shortCutOn = true;
    _shortCutEventId = eventId;
}

void AttendenceUI::RequestGetEventInfo() {
    engine::Ref<AttendenceUI> self(this);
    const int showing = _showing;
    GameData::GetInstance()->Send(
        EventRequests::RequestGetEventInfo{}, [self, showing](const WebRequestPtr& www, bool ok) {
            if (!self)
                return;
            // The number catches a window that was closed and opened again while the reply was
            // under way; IsShown catches one that is still closed. A reopened window has sent its
            // own request, and that reply builds its tabs.
            if (showing != self->_showing || !self->IsShown()) {
                // The window was closed meanwhile: only keep what
                // the reply says for the next showing.
                if (auto info =
                        ok && www ? EventRequests::ReadEventInfo(www->Text()) : std::nullopt)
                    self->_eventInfoData = std::move(info);
                return;
            }
            self->CallbackEventInfo(www, ok);
        });
}

void AttendenceUI::CallbackEventInfo(const WebRequestPtr& www, bool isSuccess) {
    // A reply that does not read counts as a failed one: the information held stays.
    if (auto info = isSuccess && www ? EventRequests::ReadEventInfo(www->Text()) : std::nullopt)
        _eventInfoData = std::move(info);
    // The tabs follow the information held, so a failed reply still offers the events known.
    CreateTabs();
    // Follows CreateTabs so that Select finds the tab it has to light up. The flag is cleared
    // before the id is looked at, so a shortcut acts on one reply only, even when that reply
    // failed or the id has no case.
    if (_shortCutOn) {
        _shortCutOn = false;
        switch (_shortCutEventId) {
            case 1:
                OnClickDailyEvent();
                break;
            case 2:
                OnClickGrowUpGacha();
                break;
            case 7:
                OnClickHeroGacha();
                break;
            case 8:
                OnClickNewPickUpGacha();
                break;
            default:
                break;
        }
    }
    // Last, because the event badges sit on tabs that CreateTabs has just made.
    AttendenceBtnNotice();
}

void AttendenceUI::CreateTabs() {
    if (!_eventInfoData)
        return;
    // Each pass adds the first open type that has no tab yet and then stops. With types 1, 2, 3
    // and 7 open, the passes make 1, 2 and 3, and type 7 gets no tab.
    for (int pass = 0; pass < kMaxEventTabs; ++pass) {
        for (const AttendenceEventType& type : kAttendenceEventTypes) {
            if (AttendenceAble(*_eventInfoData, type.type) != 1 || EventTab(type.type))
                continue;
            SetTab(type.type, type.act);
            break;
        }
    }
    // Places follow the creation order, not the type, so there are no gaps: with types 2, 7 and 8
    // open they land at x = -75, 75 and 225.
    for (std::size_t i = 0; i < _dynamicTabs.size() && i < kMaxEventTabs; ++i) {
        if (GeneralTabUI* tab = _dynamicTabs[i].second.Get())
            tab->GetGameObject()->GetTransform()->SetLocalPosition({kEventTabX[i], kEventTabY, 0});
    }
}

// Returns nullptr both for a type without an entry and for an entry whose tab component is
// missing. SetTab therefore searches the entries itself.
GeneralTabUI* AttendenceUI::EventTab(int eventType) const {
    for (const auto& [type, tab] : _dynamicTabs) {
        if (type == eventType)
            return tab.Get();
    }
    return nullptr;
}

// Clones the template into the container, records the copy under its type and wires its button to
// `act`. False is also the result when the template, the container or the copy is missing, so it
// does not prove that a tab was made.
bool AttendenceUI::SetTab(int eventNum, void (AttendenceUI::*act)()) {
    for (const auto& entry : _dynamicTabs) {
        if (entry.first == eventNum)
            return true;
    }
    if (!_tabTemplate || !_tabContainer)
        return false;
    engine::GameObject* made =
        engine::Object::Instantiate(_tabTemplate->GetGameObject(), _tabContainer.Get());
    if (!made)
        return false;
    // The template is kept hidden, so the copy is switched on explicitly.
    made->SetActive(true);
    made->GetTransform()->SetLocalScale({1, 1, 1});
    // The newest tab becomes the first sibling while _dynamicTabs keeps creation order; CreateTabs
    // sets the positions from the list, not from the sibling order.
    made->SetAsFirstSibling();
    auto* tab = made->GetComponent<GeneralTabUI>();
    // Recorded even when the copy has no GeneralTabUI, so that a later call for this type does not
    // clone the template again.
    _dynamicTabs.emplace_back(eventNum, engine::Ref<GeneralTabUI>(tab));
    if (tab)
        tab->TabDisable();
    // Not tied to the enabled span as the 30-day button is: the listener belongs to the copy,
    // which ResetTabs destroys when the window is hidden.
    if (auto* button = made->GetComponent<engine::Button>())
        button->onClick.AddListener([this, act] { (this->*act)(); });
    if (engine::GameObject* label = made->FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            for (const AttendenceEventType& type : kAttendenceEventTypes) {
                if (type.type == eventNum)
                    text->text = LocalManager::GetStr(type.label);
            }
        }
    }
    return false;
}

void AttendenceUI::ResetTabs() {
    for (const auto& entry : _dynamicTabs) {
        if (GeneralTabUI* tab = entry.second.Get()) {
            tab->GetGameObject()->SetActive(false);
            engine::Object::Destroy(tab->GetGameObject());
        }
    }
    // Without this, SetTab would take the old entries for existing tabs and build none in the next
    // showing.
    _dynamicTabs.clear();
}

// Also runs without a tap, from OnEnable and from a shortcut, so the click sound is heard then
// too. It does not need the event's tab to exist: a shortcut to an event without one still shows
// its page.
void AttendenceUI::Select(int eventType) {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (_28DayTab) {
        if (eventType == 0)
            _28DayTab->TabEnable();
        else
            _28DayTab->TabDisable();
    }
    for (const auto& [type, tab] : _dynamicTabs) {
        if (!tab)
            continue;
        if (type == eventType)
            tab->TabEnable();
        else
            tab->TabDisable();
    }
    auto show = [](engine::GameObject* page, bool on) {
        if (page)
            page->SetActive(on);
    };
    // Each page gets its state on every call, so the one shown before is hidden without having to
    // be remembered.
    show(_28DayPage.Get(), eventType == 0);
    show(_dailyAttendEvent ? _dailyAttendEvent->GetGameObject() : nullptr, eventType == 1);
    show(_growUpEvent ? _growUpEvent->GetGameObject() : nullptr, eventType == 2);
    show(_pickUpEvent ? _pickUpEvent->GetGameObject() : nullptr, eventType == 3);
    show(_heroGachaEvent ? _heroGachaEvent->GetGameObject() : nullptr, eventType == 7);
    show(_newPickUpEvent ? _newPickUpEvent->GetGameObject() : nullptr, eventType == 8);
    switch (eventType) {
        case 0:
            SetRewards28Day();
            break;
        case 1:
            RefillDaily();
            break;
        case 2:
            RefillGrowUp();
            break;
        case 3:
            RefillPickUp();
            break;
        case 7:
            RefillHeroGacha();
            break;
        case 8:
            RefillNewPickUp();
            break;
        default:
            break;
    }
}

void AttendenceUI::OnClick28DayTab() {
    Select(0);
}

// Without event information there is nothing to fill the page with, so the press changes nothing.
// The other event handlers below keep the same rule.
void AttendenceUI::OnClickDailyEvent() {
    if (_eventInfoData)
        Select(1);
}

void AttendenceUI::OnClickGrowUpGacha() {
    if (_eventInfoData)
        Select(2);
}

void AttendenceUI::OnClickPickUpGacha() {
    if (_eventInfoData)
        Select(3);
}

void AttendenceUI::OnClickHeroGacha() {
    if (_eventInfoData)
        Select(7);
}

void AttendenceUI::OnClickNewPickUpGacha() {
    if (_eventInfoData)
        Select(8);
}

// Called by Select and, through a member pointer, by Refresh. Neither checks the page, so each
// refill tests its own page and the information itself.
void AttendenceUI::RefillDaily() {
    if (_dailyAttendEvent && _eventInfoData)
        _dailyAttendEvent->SetEventInfo(_eventInfoData->type1.type1Info,
                                        _eventInfoData->type1.type1UserInfo);
}

void AttendenceUI::RefillGrowUp() {
    if (!_growUpEvent || !_eventInfoData)
        return;
    _growUpEvent->ResetGrowUp();
    _growUpEvent->SetEventInfo(_eventInfoData->type2);
}

void AttendenceUI::RefillPickUp() {
    if (_pickUpEvent && _eventInfoData)
        _pickUpEvent->SetItems(_eventInfoData->type3.type3Info);
}

void AttendenceUI::RefillHeroGacha() {
    if (_heroGachaEvent && _eventInfoData)
        _heroGachaEvent->SetUI(_eventInfoData->type7);
}

void AttendenceUI::RefillNewPickUp() {
    if (_newPickUpEvent && _eventInfoData)
        _newPickUpEvent->SetUI(_eventInfoData->type8);
}

// The 30-day badge reads the attendance record, while the two event badges read the notice flags
// rather than the event information. Call it again after either source or the set of tabs changes.
void AttendenceUI::AttendenceBtnNotice() {
    const auto& attendance = GameData::GetInstance()->myAttendance;
    // Without an attendance record there is nothing to claim on the 30-day page.
    ShowAttendenceBadge(_28DayTab.Get(), attendance && attendance->userInfo &&
                                             !attendance->userInfo->empty() &&
                                             attendance->userInfo->front().isTakeReward != 1);
    const auto& notice = GameData::GetInstance()->EventNotice();
    ShowAttendenceBadge(EventTab(1), notice && notice->eventAttendance == 1);
    ShowAttendenceBadge(EventTab(2), notice && notice->eventGrowup == 1);
}

void AttendenceUI::SetRewards28Day() {
    const auto& attendance = GameData::GetInstance()->myAttendance;
    if (!attendance)
        return;
    FindCells();
    // Without a user row both stay 0, and as days start at 1 no cell is then receivable or
    // received.
    int serialCount = 0;
    int isTakeReward = 0;
    if (attendance->userInfo && !attendance->userInfo->empty()) {
        serialCount = attendance->userInfo->front().serialCount;
        isTakeReward = attendance->userInfo->front().isTakeReward;
    }
    engine::Ref<AttendenceUI> self(this);
    for (int day = 1; day <= kDayCells; ++day) {
        const auto rewards = attendance->GetAttendanceRewards(day);
        AttendenceItem* cell = _day28Items[static_cast<std::size_t>(day - 1)].Get();
        if (!rewards || !cell)
            continue;
        cell->Init();
        // With serialCount 5 and the reward not yet taken, days 1 to 4 are received, day 5 is
        // receivable and later days are neither. Once isTakeReward is 1, day 5 becomes received
        // and no cell is receivable.
        const bool receivable = isTakeReward != 1 && serialCount == day;
        const bool received = day < serialCount || (isTakeReward == 1 && serialCount == day);
        // Once this showing has sent a claim, a cell claims again only when tapped.
        cell->SetItem(
            rewards->front(), day, serialCount, receivable, received,
            [self](int claimDay, const AttendanceReward& reward) {
                if (self)
                    self->ReceiveAttendance(claimDay, reward);
            },
            !_claimSent);
    }
}

// The day is not used: the request names no day, and only the reward is kept for the popup.
void AttendenceUI::ReceiveAttendance(int, const AttendanceReward& reward) {
    // Turns away a tap or an automatic claim that comes while an earlier request is still
    // unanswered.
    if (!_claimLock.Take())
        return;
    // Set before the outcome is known. The callback refills the cells after a failure too, and
    // with the flag unset today's cell would send a new claim half a second after each failed one.
    _claimSent = true;
    // Copied because the reference leads to the cell's own _reward, which a refill before the
    // reply would overwrite.
    _selectedReward = reward;
    engine::Ref<AttendenceUI> self(this);
    const bool sent =
        GameData::GetInstance()->Send(EventRequests::ReceiveAttendanceRewardFromServer{},
                                      [self](const WebRequestPtr& www, bool ok) {
                                          if (self)
                                              self->RecevieAttendanceCallback(www, ok);
                                      });
    // Nothing went out, so the lock is given back here; otherwise it would turn away every later
    // claim.
    if (!sent) {
        _claimLock.Release();
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
    }
}

void AttendenceUI::RecevieAttendanceCallback(const WebRequestPtr&, bool isSuceess) {
    // Released for both outcomes and before the refill, so that a cell tapped afterwards can
    // claim.
    _claimLock.Release();
    LobbyHub* hub = LobbyHub::Find();
    if (isSuceess) {
        if (hub) {
            hub->ResetTopUI(nullptr, true);
            const ItemData* item = GameBalance::itemData
                                       ? GameBalance::itemData->GetItem(_selectedReward.item_code)
                                       : nullptr;
            // An item missing from the table costs only the popup; the claim is still booked
            // below.
            if (PopupControlUI* popups = hub->PopupUI(); popups && item)
                popups->OnRecievePopup(LocalManager::GetStr("20154"), LocalManager::GetStr("20001"),
                                       *item, _selectedReward.item_count, nullptr);
        }
        // Booked before the badges and the cells are worked out again, since both read this
        // record.
        if (auto& attendance = GameData::GetInstance()->myAttendance)
            attendance->ReceiveReward();
        if (hub)
            hub->LobbyNoticeReset();
        AttendenceBtnNotice();
    } else if (hub) {
        // Nothing was booked: the player hears it, and today's cell waits for a tap.
        hub->OpenRequestFailedNotice();
    }
    // Runs after a failure as well. The record was not booked then, so today's cell comes out
    // receivable again and can be tapped.
    SetRewards28Day();
}

// Fetches the information again for one page while the window stays as it is: no tabs are built
// and no page is switched. A failed or unreadable reply returns early and leaves the page and the
// held information untouched.
void AttendenceUI::Refresh(void (AttendenceUI::*refill)()) {
    engine::Ref<AttendenceUI> self(this);
    GameData::GetInstance()->Send(EventRequests::RequestGetEventInfo{},
                                  [self, refill](const WebRequestPtr& www, bool ok) {
                                      if (!self || !ok || !www)
                                          return;
                                      auto info = EventRequests::ReadEventInfo(www->Text());
                                      if (!info)
                                          return;
                                      // Replaced before `refill` runs, because the refills take
                                      // their data from here.
                                      self->_eventInfoData = std::move(info);
                                      (self.Get()->*refill)();
                                      self->AttendenceBtnNotice();
                                  });
}

void AttendenceUI::EventDailyReset() {
    Refresh(&AttendenceUI::RefillDaily);
}

void AttendenceUI::EventGrowUpReset() {
    Refresh(&AttendenceUI::RefillGrowUp);
}

void AttendenceUI::EventHeroGachaReset() {
    Refresh(&AttendenceUI::RefillHeroGacha);
}

void AttendenceUI::EventNewPickUpReset() {
    Refresh(&AttendenceUI::RefillNewPickUp);
}
