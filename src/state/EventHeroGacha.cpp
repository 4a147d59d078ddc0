/*
 * Joins hero gacha definitions, player rows and pull counts in JSON.
 */
#include "state/EventHeroGacha.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventHeroGacha, type7Info, type7UserInfo, type7UserCount, isEventAble)
