/*
 * Describes a grow-up step in JSON: one level, two rewards.
 */
#include "state/EventGrowUpInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGrowUpInfo, char_level, unit_reward_item_code, unit_reward_item_count,
                hero_reward_item_code, hero_reward_item_count)
