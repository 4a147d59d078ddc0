/*
 * Defines the JSON conversion of the pull reply: codes won and balance rows.
 */
#include "state/GachaData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GachaData, itemCode, currency)
