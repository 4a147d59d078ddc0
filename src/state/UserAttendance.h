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

    /// The reward rows of `day` (their serial_count), in order; no value when there is none.
    std::optional<std::vector<AttendanceReward>> GetAttendanceRewards(int day) const;
    /// Books a claimed reward locally, after the server granted it. With the first userInfo row:
    /// false, changing nothing, when there is no such row, today's reward is already taken
    /// (isTakeReward not 0) or serialCount lies outside 1 to the number of reward rows; otherwise
    /// marks today's reward taken, clears the attendance badge of GameData's notice record (the
    /// file is not written) and returns true.
    bool ReceiveReward();
};
ZUG_JSON_DECLARE(UserAttendance)
