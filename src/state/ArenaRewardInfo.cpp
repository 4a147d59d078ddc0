/*
 * Defines the JSON form of one granted row from three members.
 */
#include "state/ArenaRewardInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRewardInfo, retValue, item_code, item_count)
