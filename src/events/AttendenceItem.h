#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "events/AttendDayCell.h"
#include "state/AttendanceReward.h"

/// One day cell of the 30-day attendance page: the day's reward, stamped once taken, framed on
/// today. Today's cell, while its reward waits, claims it by itself half a second after it was
/// filled, or at once when tapped.
class AttendenceItem : public AttendDayCell {
    ENGINE_COMPONENT(AttendenceItem)
public:
    static void Reflect(engine::TypeBuilder<AttendenceItem>& builder);

    /// What a claim calls: the day and its reward row.
    using ClaimCallback = std::function<void(int day, const AttendanceReward& reward)>;

    AttendanceReward _reward;

    /// Fills the cell. `serialCount` is today's day (its frame); a receivable cell with
    /// `autoClaim` claims by itself 0.5 s later, unless it was tapped meanwhile.
    void SetItem(const AttendanceReward& reward, int day, int serialCount, bool isReceivable,
                 bool isReceived, ClaimCallback callback, bool autoClaim);
    /// A tap: claims at once when the cell is receivable, else nothing.
    void ClickItem();

protected:
    void OnEnable() override;

private:
    engine::Routine RecieveReward();

    ClaimCallback _callback;
};
