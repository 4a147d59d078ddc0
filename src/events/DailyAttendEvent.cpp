/*
 * Fills the attendance page from the server's rows and the player's state. SetEventInfo finds the
 * day cells on its first call, works out which days are received or receivable, fills the cells
 * and then sets the bonus cell and the period. A receivable cell starts its own claim, so filling
 * the page can send a request.
 */
#include "events/DailyAttendEvent.h"

#include <cstddef>
#include <string>

#include "common_ui/EventPeriod.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "events/DailyAttendItem.h"

ENGINE_REGISTER_COMPONENT(DailyAttendEvent);

void DailyAttendEvent::Reflect(engine::TypeBuilder<DailyAttendEvent>& builder) {
    builder.Child("_periodText", &DailyAttendEvent::_periodText, "Period")
        .Field("_specialAttendItem", &DailyAttendEvent::_specialAttendItem);
}

void DailyAttendEvent::FindCells() {
    if (!_attendItems.empty())
        return;
    engine::LinkChildren(*this);
    for (int day = 1; day <= kDays; ++day) {
        engine::GameObject* cell =
            GetGameObject()->FindChild("AttendencItem" + std::to_string(day));
        // A day without a cell still adds a null entry, which keeps index i equal to day i + 1.
        _attendItems.emplace_back(cell ? cell->GetComponent<DailyAttendItem>() : nullptr);
    }
}

void DailyAttendEvent::SetEventInfo(const std::vector<EventDailyInfo>& infos,
                                    const EventDailyUserInfo& userInfo) {
    FindCells();
    const int serialCount = userInfo.serialCount;
    for (std::size_t i = 0; i < infos.size() && i < _attendItems.size(); ++i) {
        DailyAttendItem* cell = _attendItems[i].Get();
        if (!cell)
            continue;
        const int day = static_cast<int>(i) + 1;
        // With serialCount 3, days 1 and 2 are received; day 3 is receivable, or received once
        // isTakeReward is 1.
        const bool receivable = userInfo.isTakeReward != 1 && serialCount == day;
        const bool received =
            day < serialCount || (userInfo.isTakeReward == 1 && serialCount == day);
        cell->Init();
        cell->SetItem(infos[i], serialCount, day, receivable, received);
    }
    if (DailyAttendItem* bonus = _specialAttendItem.Get()) {
        bonus->Init();
        // 1 shows the bonus as not yet received, 0 as received; another value leaves the cell as
        // Init left it.
        if (userInfo.isGetSpecial == 1)
            bonus->SetSpecialItem(false, serialCount);
        else if (userInfo.isGetSpecial == 0)
            bonus->SetSpecialItem(true, 0);
    }
    EventPeriod::Apply(_periodText.Get(), 1);
}
