#pragma once

#include "platform/JsonRecord.h"
#include "state/Mission.h"
#include "state/UserMissionData.h"

#include <vector>

/// The daily missions with their point boxes and the player's state.
class MissionData {
public:
    /// The boxes opened at 35, 70 and 100 points, in that order.
    std::vector<Mission> point;
    /// Today's daily missions.
    std::vector<Mission> mission;
    UserMissionData userInfo;
};
ZUG_JSON_DECLARE(MissionData)
