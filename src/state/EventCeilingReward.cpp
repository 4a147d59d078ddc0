/*
 * Ties the pull threshold and its reward to one JSON record.
 */
#include "state/EventCeilingReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventCeilingReward, gacha_count, reward_item_code, reward_item_count)
