/*
 * Nests the grow-up steps and player rows in one JSON record.
 */
#include "state/EventGrowUp.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGrowUp, type2Info, type2UserInfo, isEventAble)
