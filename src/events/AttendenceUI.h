#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "common_ui/PressLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/AttendanceReward.h"
#include "state/EventInfoData.h"
#include "state/RequestCallback.h"

class AttendenceItem;
class DailyAttendEvent;
class GeneralTabUI;
class GrowUpEvent;
class HeroGachaEvent;
class NewPickUpEvent;
class PickUpEvent;

/// The lobby's event window: the fixed 30-day attendance tab and at most three event tabs chosen
/// from the server's event information (types 1, 2, 3, 7, 8 in that priority). It switches the
/// six pages, keeps the tab badges and fills the 30-day page; each event page fills itself from
/// the block the window hands it, and has the window refill it through the hub after a claim.
class AttendenceUI : public LobbyWindow {
    ENGINE_COMPONENT(AttendenceUI)
public:
    static void Reflect(engine::TypeBuilder<AttendenceUI>& builder);

    /// The number of day cells of the 30-day page.
    static constexpr int kDayCells = 30;
    /// The most event tabs the window holds.
    static constexpr int kMaxEventTabs = 3;

    engine::Ref<GeneralTabUI> _28DayTab;         ///< "Tabs/Tab28Day"
    engine::Ref<engine::GameObject> _28DayPage;  ///< "Pages/Day28"
    /// The day cells "AttendencItem1".."AttendencItem30" of the 30-day page; cell n is day n.
    std::vector<engine::Ref<AttendenceItem>> _day28Items;
    engine::Ref<DailyAttendEvent> _dailyAttendEvent;  ///< "Pages/DailyAttendEvent"
    engine::Ref<GrowUpEvent> _growUpEvent;            ///< "Pages/GrowUpEvent"
    engine::Ref<PickUpEvent> _pickUpEvent;            ///< "Pages/PickUpEvent"
    engine::Ref<HeroGachaEvent> _heroGachaEvent;      ///< "Pages/HeroGachaEvent"
    engine::Ref<NewPickUpEvent> _newPickUpEvent;      ///< "Pages/NewPickUpEvent"
    engine::Ref<GeneralTabUI> _tabTemplate;           ///< "Tabs/TabTemplate", hidden
    engine::Ref<engine::GameObject> _tabContainer;    ///< "Tabs/EventTabs"

    /// Event type to its tab, in creation order; empty while the window is hidden.
    std::vector<std::pair<int, engine::Ref<GeneralTabUI>>> _dynamicTabs;
    /// The last event information that read; none before the first.
    std::optional<EventInfoData> _eventInfoData;
    /// A pending shortcut, consumed by the next event-information reply.
    bool _shortCutOn = false;
    int _shortCutEventId = 0;
    /// The reward being claimed.
    AttendanceReward _selectedReward;

    /// Opens on the page of `eventId` (1, 2, 7 or 8) once the event information arrives.
    void EventShortCut(int eventId);
    void RequestGetEventInfo();
    void CallbackEventInfo(const WebRequestPtr& www, bool isSuccess);
    /// Creates the tab of `eventNum` unless it has one: true when it existed, false when made.
    bool SetTab(int eventNum, void (AttendenceUI::*act)());
    /// Destroys every event tab.
    void ResetTabs();

    void OnClick28DayTab();
    void OnClickDailyEvent();
    void OnClickGrowUpGacha();
    void OnClickPickUpGacha();
    void OnClickHeroGacha();
    void OnClickNewPickUpGacha();

    /// Recomputes the badges of the 30-day, type-1 and type-2 tabs.
    void AttendenceBtnNotice();
    /// Fills the 30-day cells from the attendance record.
    void SetRewards28Day();
    /// The claim of today's cell; one claim at a time.
    void ReceiveAttendance(int day, const AttendanceReward& reward);
    void RecevieAttendanceCallback(const WebRequestPtr& www, bool isSuceess);

    /// Refill one page from fresh event information (the pages ask through the hub).
    void EventDailyReset();
    void EventGrowUpReset();
    void EventHeroGachaReset();
    void EventNewPickUpReset();

    /// The event tab of `eventType`, or nullptr.
    GeneralTabUI* EventTab(int eventType) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Shows the page of `eventType` (0: the 30-day page), gives the tabs their look and fills
    /// the page.
    void Select(int eventType);
    /// Creates the tabs of the held information: three passes over the types in priority.
    void CreateTabs();
    void FindCells();
    /// A refresh's reply: the held information replaced and `refill` run, when it read.
    void Refresh(void (AttendenceUI::*refill)());
    void RefillDaily();
    void RefillGrowUp();
    void RefillPickUp();
    void RefillHeroGacha();
    void RefillNewPickUp();

    /// A claim is under way: no second one until it has answered.
    PressLock _claimLock;
    /// This showing already sent a claim: refills do not claim again by themselves.
    bool _claimSent = false;
    /// Counts showings, so that a reply of an earlier showing builds no tabs.
    int _showing = 0;
};
