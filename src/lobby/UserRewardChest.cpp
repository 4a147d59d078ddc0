/*
 * Ties UserRewardChest to its JSON form through the rewardChests field.
 */
#include "lobby/UserRewardChest.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserRewardChest, rewardChests)
