/*
 * Describes a granted reward in JSON by code, type and count.
 */
#include "state/ExpeditionCompleteReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionCompleteReward, rewardItemCode, rewardItemType, rewardItemCount)
