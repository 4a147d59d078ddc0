/*
 * Defines the JSON form of the three per-mode play counters.
 */
#include "state/ModePlayCount.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ModePlayCount, mode1Count, mode2Count, mode3Count)
