#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/EventDailyInfo.h"
#include "state/EventDailyUserInfo.h"

class DailyAttendItem;

/// The daily attendance event page of the event window: seven day cells, the bonus cell for
/// passing the seventh day, and the event's period.
class DailyAttendEvent : public engine::Component {
    ENGINE_COMPONENT(DailyAttendEvent)
public:
    static void Reflect(engine::TypeBuilder<DailyAttendEvent>& builder);

    /// The number of day cells.
    static constexpr int kDays = 7;

    engine::Ref<engine::Text> _periodText;  ///< "Period"
    /// The day cells "AttendencItem1".."AttendencItem7", day order.
    std::vector<engine::Ref<DailyAttendItem>> _attendItems;
    /// The bonus cell, set on the page.
    engine::Ref<DailyAttendItem> _specialAttendItem;

    /// Fills the page: day i + 1 from row i (rows past the seventh have no cell), the bonus cell
    /// by isGetSpecial, the period from the running-event row of the attendance event.
    void SetEventInfo(const std::vector<EventDailyInfo>& infos, const EventDailyUserInfo& userInfo);

private:
    void FindCells();
};
