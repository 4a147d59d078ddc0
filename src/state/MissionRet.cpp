/*
 * Defines the JSON form of the reward answer: outcome, item and count.
 */
#include "state/MissionRet.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(MissionRet, ret, itemCode, itemCount)
