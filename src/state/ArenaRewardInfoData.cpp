/*
 * Defines the JSON form of a claim reply from its two row lists.
 */
#include "state/ArenaRewardInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRewardInfoData, tier, rank)
