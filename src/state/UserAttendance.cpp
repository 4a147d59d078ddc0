/*
 * Looks up attendance rewards by day and books a granted claim in the first userInfo row and in
 * GameData's shared notice record.
 */
#include "state/UserAttendance.h"

#include "platform/JsonRecordImpl.h"
#include "state/GameData.h"

#include <cstddef>

ZUG_JSON_DEFINE(UserAttendance, items, userInfo)

std::optional<std::vector<AttendanceReward>> UserAttendance::GetAttendanceRewards(int day) const {
    std::vector<AttendanceReward> rows;
    if (items) {
        for (const AttendanceReward& row : *items) {
            if (row.serial_count == day) {
                rows.push_back(row);
            }
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows;
}

bool UserAttendance::ReceiveReward() {
    if (!userInfo || userInfo->empty() || !items) {
        return false;
    }
    AttendanceUserInfo& today = userInfo->front();
    // With 7 reward rows a serialCount of 1 to 7 passes, while 0 and 8 are refused. The lower
    // bound is tested first, so a negative count does not reach the unsigned cast.
    if (today.isTakeReward != 0 || today.serialCount < 1 ||
        static_cast<std::size_t>(today.serialCount) > items->size()) {
        return false;
    }
    today.isTakeReward = 1;
    // The claim still counts when no notice record is present.
    if (GameData::myNoticeData) {
        GameData::myNoticeData->attendenceNotice = false;
    }
    return true;
}
