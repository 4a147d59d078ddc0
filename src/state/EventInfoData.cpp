/*
 * Gathers the five event blocks under their type keys in JSON.
 */
#include "state/EventInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventInfoData, type1, type2, type3, type7, type8)
