/*
 * Gives a rank-based hero-arena reward row its JSON form.
 */
#include "state/HeroArenaRewardRank.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaRewardRank, rank_tier, min_rank, max_rank, reward_item_type,
                reward_item_count)
