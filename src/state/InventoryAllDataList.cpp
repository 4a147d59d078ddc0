/*
 * Gives the full inventory its JSON form, one "invendatas" array.
 */
#include "state/InventoryAllDataList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(InventoryAllDataList, invendatas)
