/*
 * Gives the hall of fame its JSON form, one "data" array.
 */
#include "state/HallofFameDataList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HallofFameDataList, data)
