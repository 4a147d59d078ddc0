/*
 * Gives a percentage-based hero-arena reward row its JSON form.
 */
#include "state/HeroArenaRewardTier.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaRewardTier, rank_tier, min_percent, max_percent, reward_item_type,
                reward_item_count)
