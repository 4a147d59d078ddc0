/*
 * Holds only definitions and a running flag in JSON, no player rows.
 */
#include "state/EventPickUpGacha.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventPickUpGacha, type3Info, isEventAble)
