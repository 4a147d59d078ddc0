#pragma once

#include "engine/core/Routine.h"
#include "events/AttendDayCell.h"
#include "state/EventDailyInfo.h"
#include "state/RequestCallback.h"

/// A cell of the daily attendance event: one of the seven days, or the bonus cell that pays
/// after the seventh. A day cell whose reward waits, and a bonus cell past the seventh day,
/// claim by themselves half a second after each fill; taps never claim. The server decides
/// what a claim grants.
class DailyAttendItem : public AttendDayCell {
    ENGINE_COMPONENT(DailyAttendItem)
public:
    static void Reflect(engine::TypeBuilder<DailyAttendItem>& builder);

    EventDailyInfo _reward;

    /// Fills a day cell.
    void SetItem(const EventDailyInfo& reward, int serialCount, int day, bool isReceivable,
                 bool isReceived);
    /// Fills the bonus cell: never receivable by tap; past the seventh day (`day` 8 or more)
    /// and not yet received it claims by itself. Without a running-event row of the attendance
    /// event the cell shows no reward.
    void SetSpecialItem(bool isReceived, int day);
    /// Sends the claim.
    void ReceiveAttendance();
    void RecevieAttendanceCallback(const WebRequestPtr& www, bool isSuceess);
    void RecevieNoticeCallback(const WebRequestPtr& www, bool isSuceess);
    /// Bound to the cell's button: does nothing.
    void ClickItem() {}

private:
    engine::Routine Recieve();
    void SetRewardLook();
};
