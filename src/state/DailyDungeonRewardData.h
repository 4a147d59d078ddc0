#pragma once

#include "platform/JsonRecord.h"
#include "state/DailyDungeonReward.h"

#include <vector>

/// The reply of the daily-dungeon result report, a bare array read under the key "reward"; the
/// first row is used.
class DailyDungeonRewardData {
public:
    std::vector<DailyDungeonReward> reward;
};
ZUG_JSON_DECLARE(DailyDungeonRewardData)
