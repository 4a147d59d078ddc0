#pragma once

#include "platform/JsonRecord.h"
#include "state/RewardChest.h"

#include <vector>

/// The player's timed reward chests; the chest-list reply is a bare array read under the key
/// "rewardChests".
class UserRewardChest {
public:
    std::vector<RewardChest> rewardChests;

    /// The chest of the code, or nullptr. A list that repeats a code gives its first chest.
    RewardChest* GetRewardChest(int _pkgCode);
};
ZUG_JSON_DECLARE(UserRewardChest)
