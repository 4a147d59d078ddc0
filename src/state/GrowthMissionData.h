/*
 * Gives the mission rows a record type of their own for JSON.
 */
#pragma once

#include "platform/JsonRecord.h"
#include "state/GrowthMission.h"

#include <vector>

/// The growth guide.
class GrowthMissionData {
public:
    std::vector<GrowthMission> growth;
};
ZUG_JSON_DECLARE(GrowthMissionData)
