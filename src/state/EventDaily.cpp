/*
 * Maps the attendance rewards, player state and running flag to JSON.
 */
#include "state/EventDaily.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventDaily, type1Info, type1UserInfo, isEventAble)
