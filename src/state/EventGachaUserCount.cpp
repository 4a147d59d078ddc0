/*
 * Makes the pull count the single field of this JSON record.
 */
#include "state/EventGachaUserCount.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGachaUserCount, picked_count)
