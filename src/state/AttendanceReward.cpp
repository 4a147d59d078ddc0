/*
 * Defines the JSON form of one calendar reward from three members.
 */
#include "state/AttendanceReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(AttendanceReward, item_code, item_count, serial_count)
