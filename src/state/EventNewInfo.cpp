/*
 * Binds six lobby flags to JSON, including growthClear, which hides a button.
 */
#include "state/EventNewInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventNewInfo, eventAttendance, eventGrowup, userCanGetMission, army, battle,
                growthClear)
