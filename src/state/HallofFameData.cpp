/*
 * Gives one finished season its JSON form, with nested player records.
 */
#include "state/HallofFameData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HallofFameData, season, users)
