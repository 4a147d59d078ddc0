#pragma once

#include "platform/JsonRecord.h"
#include "state/AttendanceReward.h"
#include "state/AttendanceUserInfo.h"

#include <optional>
#include <vector>

/// The attendance reply: the reward rows and the player's state (only its first row is used).
/// Either list is absent when the reply lacks it.
class UserAttendance {
public:
    std::optional<std::vector<AttendanceReward>> items;
    std::optional<std::vector<AttendanceUserInfo>> userInfo;
};
ZUG_JSON_DECLARE(UserAttendance)
