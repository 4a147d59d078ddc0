/*
 * Binds the item code and count to their JSON keys.
 */
#include "state/ReceivedReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ReceivedReward, reward_item_code, reward_item_count)
