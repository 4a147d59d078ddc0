/*
 * Defines the JSON form of the attendance state from two members.
 */
#include "state/AttendanceUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(AttendanceUserInfo, serialCount, isTakeReward)
