/*
 * Defines the JSON form of the list of play-count records.
 */
#include "state/ModePlayCountArray.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ModePlayCountArray, array)
