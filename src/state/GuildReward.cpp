/*
 * Gives a guild reward band its JSON form under the member names.
 */
#include "state/GuildReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildReward, raid_tier, min_percent, max_percent, min_rank, max_rank,
                reward_item_type, reward_item_count)
