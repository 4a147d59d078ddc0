/*
 * Defines the JSON form of one reward row from five members.
 */
#include "state/ArenaRewardRank.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRewardRank, rank_tier, pvp_rank_min, pvp_rank_max, reward_item_type,
                reward_item_count)
