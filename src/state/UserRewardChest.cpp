/*
 * Searches the chests one by one and returns a pointer into the vector, so growing the list
 * invalidates it.
 */
#include "state/UserRewardChest.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserRewardChest, rewardChests)

RewardChest* UserRewardChest::GetRewardChest(int _pkgCode) {
    for (RewardChest& chest : rewardChests) {
        if (chest.pkgCode == _pkgCode)
            return &chest;
    }
    return nullptr;
}
