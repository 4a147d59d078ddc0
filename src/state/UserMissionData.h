#pragma once

#include "platform/JsonRecord.h"
#include "state/UserMission.h"
#include "state/UserPoint.h"

#include <vector>

/// The player's state of the daily missions.
class UserMissionData {
public:
    UserPoint point;
    /// Matched to the missions by mission_idx.
    std::vector<UserMission> mission;
};
ZUG_JSON_DECLARE(UserMissionData)
