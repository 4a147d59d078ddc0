#pragma once

#include "platform/JsonRecord.h"

/// Badge flags of the lobby buttons, each 1 when the badge shows; from the user record and the
/// event badge reply.
class EventNewInfo {
public:
    /// Attendance button.
    int eventAttendance = 0;
    /// Attendance button.
    int eventGrowup = 0;
    /// Mission button.
    int userCanGetMission = 0;
    /// Growth-guide button.
    int army = 0;
    /// Growth-guide button.
    int battle = 0;
    /// 1 hides the growth-guide button: every growth step is done.
    int growthClear = 0;
};
ZUG_JSON_DECLARE(EventNewInfo)
