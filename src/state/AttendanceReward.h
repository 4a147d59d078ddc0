#pragma once

#include "platform/JsonRecord.h"

/// One reward row of the attendance calendar.
class AttendanceReward {
public:
    int item_code = 0;
    int item_count = 0;
    /// The day (1 to 30) it belongs to.
    int serial_count = 0;
};
ZUG_JSON_DECLARE(AttendanceReward)
