/*
 * Binds the reward list; its name matches the array's wrapping key.
 */
#include "state/ReceivedRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ReceivedRewardData, rewards)
