/*
 * Defines the JSON form of the reward table from four members.
 */
#include "state/ArenaRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRewardData, reward_rank, reward_tier, user_score, user_rank)
