/*
 * Binds the dungeon counters and event details to JSON keys.
 */
#include "state/DailyInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyInfo, gold_battle, gem_battle, event_battle, event_max_stage, event_str_code,
                event_end_date)
