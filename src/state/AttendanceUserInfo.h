#pragma once

#include "platform/JsonRecord.h"

/// The player's attendance state.
class AttendanceUserInfo {
public:
    /// Today's attendance day.
    int serialCount = 0;
    /// 1 = today's reward taken.
    int isTakeReward = 0;
};
ZUG_JSON_DECLARE(AttendanceUserInfo)
